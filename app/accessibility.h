// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the program's own widgets show to a screen reader (through Qt's accessibility, which
// AT-SPI carries on Linux), where Qt's own view of a plain QWidget says too little:
// - the windows (the main window, the full screen view) are windows, which AT-SPI calls frames;
// - a panel with a caption is a heading named by it, and a panel without one a container with
//   no name (its object name is the program's, not the user's);
// - a pane that shows a picture (PaintArea, SpherePane) is an image, with the image interface,
//   whose description says what it shows;
// - a number field (the shift fields) is a spin box with a value, its range and its step.
// Installed once, before the first window is made.
void installAccessibility();
