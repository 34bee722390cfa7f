#pragma once
// One line of the payslip lists (LstDate, its hidden twin Lst and the sort-key list LstS): its text and
// its item data, the Index of the payslip.
//
// A plain list item keeps each of its values in a list of variants of its own, and each text in a block
// of memory of its own; a base of twenty thousand payslips has sixty thousand of these lines. So the
// texts of a list are kept end to end in one UTF-8 block (one byte for most characters instead of
// two), shared by the list's lines (and by LstDate and Lst, which show the same lines), and a line
// keeps its place in that block and its Index itself. Any other value (a colour, a font) is kept as by
// any item.

#include <QByteArray>
#include <QList>
#include <QListWidgetItem>
#include <QString>

namespace tv::tavelin {

// The texts of a list's lines end to end in UTF-8, and where each one lies.
class PayslipLineTexts {
public:
    explicit PayslipLineTexts(const QList<QString> &texts);

    qsizetype size() const { return m_ends.size(); }
    const QByteArray &block() const { return m_block; }
    quint32 start(qsizetype line) const { return line == 0 ? 0 : m_ends.at(line - 1); }
    quint32 end(qsizetype line) const { return m_ends.at(line); }

private:
    QByteArray m_block;
    QList<quint32> m_ends;
};

class PayslipLineItem : public QListWidgetItem {
public:
    // Line `line` of `texts`, with its payslip's Index as item data.
    PayslipLineItem(const PayslipLineTexts &texts, qsizetype line, qint64 index);

    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;
    QListWidgetItem *clone() const override;

private:
    QByteArray m_block; // shared, never changed: a new text gets a block of its own
    quint32 m_start = 0;
    quint32 m_end = 0;
    qint64 m_index = 0;
};

} // namespace tv::tavelin
