#include "window_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace tessavar {

namespace {

template <typename T>
T* Find(const QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) {
    throw std::logic_error("the main window has no control " + name.toStdString());
  }
  return control;
}

QString PerCoilName(const char* prefix, CoilIndex k) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(CoilName(k));
}

PerCoil<QLineEdit*> FindPerCoil(const QWidget& window, const char* prefix) {
  PerCoil<QLineEdit*> fields;
  for (CoilIndex k : kCoils) {
    fields[k] = Find<QLineEdit>(window, PerCoilName(prefix, k));
  }
  return fields;
}

}  // namespace

WindowControls ResolveControls(const QWidget& window) {
  WindowControls c;
  c.a1 = FindPerCoil(window, "ea1");
  c.a2 = FindPerCoil(window, "ea2");
  c.b1 = FindPerCoil(window, "eb1");
  c.b2 = FindPerCoil(window, "eb2");
  c.H = FindPerCoil(window, "eH");
  c.D = FindPerCoil(window, "eD");
  c.Lambda = FindPerCoil(window, "eLambda");
  c.z = FindPerCoil(window, "ez");
  c.Roe = FindPerCoil(window, "eRoe");
  c.Ro = FindPerCoil(window, "eRo");
  for (CoilIndex k : kCoils) {
    c.material[k] = {Find<QRadioButton>(window, PerCoilName("rbCu", k)),
                     Find<QRadioButton>(window, PerCoilName("rbAl", k)),
                     Find<QRadioButton>(window, PerCoilName("rbFe", k))};
  }

  std::size_t n = 0;
  for (const PerCoil<QLineEdit*>* row :
       {&c.a1, &c.a2, &c.b2, &c.H, &c.D, &c.Lambda, &c.z, &c.Roe, &c.Ro}) {
    for (CoilIndex k : kCoils) {
      c.coilInputs[n++] = (*row)[k];
    }
  }

  c.rbU = Find<QRadioButton>(window, QStringLiteral("rbU"));
  c.rbI = Find<QRadioButton>(window, QStringLiteral("rbI"));
  c.eSource1 = Find<QLineEdit>(window, QStringLiteral("eSource1"));
  c.lSource1 = Find<QLabel>(window, QStringLiteral("lSource1"));
  c.ex = Find<QLineEdit>(window, QStringLiteral("ex"));
  c.ey = Find<QLineEdit>(window, QStringLiteral("ey"));
  c.ez = Find<QLineEdit>(window, QStringLiteral("ez"));
  c.eSource2 = Find<QLineEdit>(window, QStringLiteral("eSource2"));
  c.lSource2 = Find<QLabel>(window, QStringLiteral("lSource2"));
  c.eReady = Find<QLineEdit>(window, QStringLiteral("eReady"));

  const char* const resultNames[] = {"eb1LOW",    "eb1CENTER", "eb1HIGH",  "eNLOW", "eNCENTER",
                                     "eNHIGH",    "eR",        "eSource2", "ejLOW", "ejCENTER",
                                     "ejHIGH",    "eP",        "eB0",      "eK0",   "eBSystemX",
                                     "eBSystemY", "eBSystemZ", "eBmod",    "eFi0",  "em"};
  for (std::size_t i = 0; i < c.results.size(); ++i) {
    c.results[i] = Find<QLineEdit>(window, QString::fromLatin1(resultNames[i]));
  }
  // The cleared set is the result order without its first three rows, the b1 fields.
  for (std::size_t i = 0; i < c.clearedSet.size(); ++i) {
    c.clearedSet[i] = c.results[i + 3];
  }

  c.bCalc = Find<QPushButton>(window, QStringLiteral("bCalc"));
  c.bClear = Find<QPushButton>(window, QStringLiteral("bClear"));
  c.bMerrit = Find<QPushButton>(window, QStringLiteral("bMerrit"));
  c.bbExit = Find<QPushButton>(window, QStringLiteral("bbExit"));
  return c;
}

}  // namespace tessavar
