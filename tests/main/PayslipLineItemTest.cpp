#include "tavelin/main/PayslipLineItem.h"

#include <QListWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

using tv::tavelin::PayslipLineItem;
using tv::tavelin::PayslipLineTexts;

// The lines of a list keep their texts end to end: each line gives back its own text exactly (accents,
// characters beyond two bytes, an empty line, blanks at the end) and its Index; a line changed once in
// its list shows its new text, and its neighbours keep theirs.
TEST(PayslipLineItem, LinesKeepTheirTextsAndIndexesAndCanChange)
{
    const QList<QString> texts = {QStringLiteral("03/2001    CP                    ÉLÉONORE ß          "), QString(),
                                  QStringLiteral("𐐀 DESERET İ ς"), QStringLiteral("12/2004       DUPONT")};
    const PayslipLineTexts block(texts);
    QListWidget list;
    for (qsizetype i = 0; i < texts.size(); ++i)
        list.addItem(new PayslipLineItem(block, i, 1000 + i));

    ASSERT_EQ(list.count(), texts.size());
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.item(i)->text(), texts.at(i)) << i;
        EXPECT_EQ(list.item(i)->data(Qt::UserRole).toLongLong(), 1000 + i);
        EXPECT_EQ(list.model()->data(list.model()->index(i, 0)).toString(), texts.at(i));
    }

    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.item(1)->setText(QStringLiteral("nouvelle ligne"));
    list.item(1)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(7));
    list.item(2)->setForeground(Qt::red);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("nouvelle ligne"));
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toLongLong(), 7);
    EXPECT_EQ(list.item(2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(list.item(0)->text(), texts.at(0));
    EXPECT_EQ(list.item(2)->text(), texts.at(2));
    EXPECT_EQ(list.item(3)->text(), texts.at(3));

    std::unique_ptr<QListWidgetItem> copy(list.item(2)->clone());
    EXPECT_EQ(copy->text(), texts.at(2));
    EXPECT_EQ(copy->data(Qt::UserRole).toLongLong(), 1002);
    EXPECT_EQ(copy->foreground().color(), QColor(Qt::red));
}
