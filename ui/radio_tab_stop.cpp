// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/radio_tab_stop.h"

#include <QRadioButton>
#include <QWidget>

namespace tessavar {

namespace {

// Tab stops only on a checked button; the others still take focus by mouse click. With none
// checked, Tab passes over these buttons.
void UpdateFocusPolicies(QWidget* group) {
  for (QRadioButton* radio : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace

// Only direct child buttons present now are connected.
void KeepCheckedRadioAsTabStop(QWidget* group) {
  for (QRadioButton* radio : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    QObject::connect(radio, &QRadioButton::toggled, group, [group] { UpdateFocusPolicies(group); });
  }
  // Sets the starting state, before any toggle has occurred.
  UpdateFocusPolicies(group);
}

}  // namespace tessavar
