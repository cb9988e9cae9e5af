// The bodies of the main window's event handlers. The window connects each one to its control
// and runs it through TfTessavar_V10::RunHandler.
//
// The commands behind them (Calculate, Clear, the material and packing-factor presets, the
// source captions, the contact texts and the Merritt layout) are not written yet: until they
// are, every handler here does nothing.
#include "Tessavar_V10.h"

namespace tessavar {

void TfTessavar_V10::rbCuLOWClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbAlLOWClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbFeLOWClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbCuCENTERClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbAlCENTERClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbFeCENTERClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbCuHIGHClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbAlHIGHClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbFeHIGHClick(QObject* /*Sender*/) {}

void TfTessavar_V10::lRoeCuClick(QObject* /*Sender*/) {}
void TfTessavar_V10::lRoeAlClick(QObject* /*Sender*/) {}
void TfTessavar_V10::lRoeFeClick(QObject* /*Sender*/) {}
void TfTessavar_V10::lRoCuClick(QObject* /*Sender*/) {}
void TfTessavar_V10::lRoAlClick(QObject* /*Sender*/) {}
void TfTessavar_V10::lRoFeClick(QObject* /*Sender*/) {}
void TfTessavar_V10::lLambda01Click(QObject* /*Sender*/) {}
void TfTessavar_V10::lLambda02Click(QObject* /*Sender*/) {}
void TfTessavar_V10::lLambda03Click(QObject* /*Sender*/) {}

void TfTessavar_V10::lC01Click(QObject* /*Sender*/) {}
void TfTessavar_V10::lC03Click(QObject* /*Sender*/) {}
void TfTessavar_V10::lC04Click(QObject* /*Sender*/) {}

void TfTessavar_V10::rbUClick(QObject* /*Sender*/) {}
void TfTessavar_V10::rbIClick(QObject* /*Sender*/) {}

void TfTessavar_V10::bCalcClick(QObject* /*Sender*/) {}
void TfTessavar_V10::bClearClick(QObject* /*Sender*/) {}
void TfTessavar_V10::bMerritClick(QObject* /*Sender*/) {}

}  // namespace tessavar
