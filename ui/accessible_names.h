// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar {

struct BuiltControls;

// Gives the edit boxes of the window the names a screen reader speaks, taken from the captions
// the window shows, so the names cannot drift from the labels:
// - a field is named by the labels the design pairs it with (`captionLabels`: its row's label;
//   the angle's three labels join into one name), with "[INDEX]" replaced by the coil of a
//   per-coil field: "Длина отверстия a1 [LOW], м";
// - a field with one label of its own has that label as its buddy, so its name follows the
//   caption when a command changes it (the source captions follow the kind of source);
// - the status line, which has no label, is named "Строка состояния";
// - each material box is named by its caption and its coil: "Материал провода [LOW]".
// Buttons and radio buttons are named by their captions already. A field without a caption is a
// defect of the window's design and raises std::logic_error.
void NameControlsForAccessibility(const BuiltControls& built);

}  // namespace tessavar
