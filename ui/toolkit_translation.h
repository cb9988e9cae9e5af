// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;

namespace tessavar {

// Gives the toolkit's own texts (the context menu of an edit box, the buttons of a box) in
// Russian, as every other text of the window, whatever the user's locale: installs the
// toolkit's Russian translation, qtbase_ru.qm from the toolkit's translations directory, on
// `app`. Without the file (a build run from a tree on a system without it) the toolkit stays
// in English; the package depends on it.
void InstallToolkitTranslation(QCoreApplication& app);

}  // namespace tessavar
