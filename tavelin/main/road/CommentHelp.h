#pragma once
// The link "A lire ..." of the comment panel and of the comment editor: a click explains the
// comment's syntax in two boxes; the mouse over it underlines it, the mouse over the panel around it
// removes the underline.

#include <initializer_list>

class QLabel;
class QWidget;

namespace tv::tavelin::road {

// The two information boxes on "$" and "#".
void showCommentHelp(QWidget *owner);

// Wires the link: click, underline while the mouse is over it. Each widget of `surroundings` removes
// the underline when the mouse moves over it.
void wireCommentHelpLink(QLabel *link, QWidget *owner, std::initializer_list<QWidget *> surroundings = {});

} // namespace tv::tavelin::road
