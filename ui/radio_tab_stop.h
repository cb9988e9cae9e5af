// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tessavar {

// Makes Tab enter the exclusive radio group of `group` (the radio buttons that are its direct
// children) at the checked button. Qt enters a group at the button that last had the focus, so
// the checked button takes Qt::StrongFocus and its siblings Qt::ClickFocus, renewed on every
// toggle. Call it before the first button is checked.
void KeepCheckedRadioAsTabStop(QWidget* group);

}  // namespace tessavar
