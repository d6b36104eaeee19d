#pragma once

// Keeps what screen readers hold of the program's objects true when a widget is shown or hidden.
//
// A screen reader on the Linux desktop (AT-SPI) keeps the states it has read of each object and
// follows their changes through the events the program sends. When a widget is shown or hidden,
// Qt tells it that the widget's "showing" state changed, but not its "visible" state, and a
// screen reader wants both before it reads a widget as on screen (Orca's flat review does). So a
// label it had read while the label or its window was hidden (a window is filled in before it
// opens) stayed invisible to it once shown, until it was started again. install() makes every
// widget that is shown or hidden tell its "visible" state as well, as it is at that moment, and
// every window whose caption changes tell that its name changed (Qt tells neither).
// Elsewhere (Windows) there is nothing to add.
namespace AccessibleStates {
// Once, after the application object is made.
void install();
} // namespace AccessibleStates
