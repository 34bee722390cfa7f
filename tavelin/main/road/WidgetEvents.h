#pragma once
// Events of plain widgets that have no signal of their own for them (a label's click, the mouse
// passing over it), handed to a function.

#include <QEvent>

#include <functional>

class QWidget;

namespace tv::tavelin::road {

// Runs `handler` when the left mouse button is released over `widget` (a click).
void onClick(QWidget *widget, std::function<void()> handler);

// Runs `handler` on every mouse move over `widget` (mouse tracking is turned on).
void onMouseMove(QWidget *widget, std::function<void()> handler);

// Runs `handler` for each event of `type` that reaches `widget`; the event is dropped when the
// handler returns true.
void onEvent(QWidget *widget, QEvent::Type type, std::function<bool(QEvent *)> handler);

} // namespace tv::tavelin::road
