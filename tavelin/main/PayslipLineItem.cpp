#include "tavelin/main/PayslipLineItem.h"

#include <QListWidget>

namespace tv::tavelin {

namespace {

bool isTextRole(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }

} // namespace

PayslipLineTexts::PayslipLineTexts(const QList<QString> &texts)
{
    m_ends.reserve(texts.size());
    qsizetype total = 0;
    for (const QString &t : texts)
        total += t.size(); // a first guess: each character of the list's lines is one byte in UTF-8
    m_block.reserve(total);
    for (const QString &t : texts) {
        m_block.append(t.toUtf8());
        m_ends.append(quint32(m_block.size()));
    }
    m_block.squeeze();
}

PayslipLineItem::PayslipLineItem(const PayslipLineTexts &texts, qsizetype line, qint64 index)
    : m_block(texts.block()), m_start(texts.start(line)), m_end(texts.end(line)), m_index(index)
{
}

QVariant PayslipLineItem::data(int role) const
{
    if (isTextRole(role))
        return QString::fromUtf8(m_block.constData() + m_start, qsizetype(m_end - m_start));
    if (role == Qt::UserRole)
        return QVariant::fromValue<qlonglong>(m_index);
    return QListWidgetItem::data(role);
}

void PayslipLineItem::setData(int role, const QVariant &value)
{
    if (isTextRole(role)) {
        m_block = value.toString().toUtf8();
        m_start = 0;
        m_end = quint32(m_block.size());
    } else if (role == Qt::UserRole) {
        m_index = value.toLongLong();
    } else {
        QListWidgetItem::setData(role, value);
        return;
    }
    // A line changed once in its list: the list learns of it through the item's own change (which
    // also keeps the value, read from here first all the same).
    if (listWidget())
        QListWidgetItem::setData(role, value);
}

QListWidgetItem *PayslipLineItem::clone() const
{
    return new PayslipLineItem(*this);
}

} // namespace tv::tavelin
