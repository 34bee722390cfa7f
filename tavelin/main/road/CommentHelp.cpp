/*
 * Shows the help on the comment syntax in two information boxes and wires the link that opens it:
 * a click shows the help, the mouse over the link underlines it, and the mouse over the given
 * surrounding widgets removes the underline.
 */
#include "tavelin/main/road/CommentHelp.h"

#include "tavelin/main/road/PayEntryRules.h"
#include "tavelin/main/road/WidgetEvents.h"

#include "platform/Services.h"

#include <QLabel>

namespace tv::tavelin::road {

namespace {

void setUnderlined(QLabel *link, bool underlined)
{
    QFont font = link->font();
    // Skips setFont when the underline is already as asked, since every mouse move calls this.
    if (font.underline() == underlined)
        return;
    font.setUnderline(underlined);
    link->setFont(font);
}

} // namespace

void showCommentHelp(QWidget *owner)
{
    tv::platform::services().messages->information(commentHelpLines(), owner);
    tv::platform::services().messages->information(commentHelpBold(), owner);
}

void wireCommentHelpLink(QLabel *link, QWidget *owner, std::initializer_list<QWidget *> surroundings)
{
    if (!link)
        return;
    onClick(link, [owner] { showCommentHelp(owner); });
    onMouseMove(link, [link] { setUnderlined(link, true); });
    for (QWidget *w : surroundings)
        onMouseMove(w, [link] { setUnderlined(link, false); });
}

} // namespace tv::tavelin::road
