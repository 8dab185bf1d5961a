#pragma once

class QEvent;
class QWidget;

// When the focus enters a control, as opposed to coming back to it. A list that refills itself
// on entering must not do it when the focus only returns: from its own pop-up (the pick is on
// its way), from another window or a message box, or from the frame that took the focus for a
// moment (a click on a button that takes no focus hands it to the window's frame, which gives
// it straight back). A refill then would empty what was just typed or picked. And when the focus
// leaves a control for good, as opposed to going away for a moment.
namespace EntradaFoco {

// Starts following the program's focus; the windows that ask entra() call it when built, so
// the first focus change they see is already known.
void seguir();

// Whether this FocusIn event of the control is the focus entering it. From another window (or
// through the control's own window's frame, when a click anywhere in a child window of the
// main one brings it to the front) the focus comes back to the control that had it when its
// window lost it, by whatever way, a click on the control itself included; it enters any other
// (one the window gave the focus to while a message box was open, say).
bool entra(const QWidget *control, const QEvent *focusIn);

// Whether this FocusOut event is the focus leaving the control: its pop-up opening, a message box
// or another program taking the focus for a moment is not; the focus comes back to it. When it
// comes back to another control of the window instead (the window moved it while the message
// box was open), the control that had it is sent a FocusOut of its own then, which this counts.
bool sale(const QEvent *focusOut);

} // namespace EntradaFoco
