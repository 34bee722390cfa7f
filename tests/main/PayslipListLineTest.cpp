// The payslip list without a window: line format, order, navigation, guard and filter texts.
#include "tavelin/main/PayslipList.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tv::tavelin;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A name written out to `width` characters by hand, so the expected lines do not reuse the code.
QString field(const char *text, int width)
{
    QString s = QString::fromUtf8(text);
    // field pads on the right only, and every name passed here is shorter than its width, so the
    // result is exactly `width` characters; field("Marie", 30) is Marie followed by 25 blanks.
    return s + blanks(width - int(s.size()));
}

} // namespace

// Each case gives a record, its sort key and its displayed line. The key is the year, a slash, the
// month number and a three-character tag (10 characters), then surname and first name padded to 30
// each, so 70 in all. The displayed line is month/year, four blanks, the tag, twenty blanks, then
// the same two 30-character names, so 94 in all.
TEST(PayslipListLine, KeyAndDisplayedLineByteForByte)
{
    const QString surname35 = QStringLiteral("DE LA ROCHEFOUCAULD-MONTMORENCY-XY"); // 34
    const QString surname35b = surname35 + QLatin1Char('Z');                      // 35
    ASSERT_EQ(surname35b.size(), 35);

    struct Case {
        PayslipListRecord record;
        QString key;
        QString line;
    } cases[] = {
        {{"2004", "MARS", "DUPONT", "Marie", false, false, 7},
         "2004/03   " + field("DUPONT", 30) + field("Marie", 30),
         "03/2004" + blanks(4) + "   " + blanks(20) + field("DUPONT", 30) + field("Marie", 30)},
        {{"2004", "MARS", "DUPONT", "Marie", true, false, 8},
         "2004/03CP " + field("DUPONT", 30) + field("Marie", 30),
         "03/2004" + blanks(4) + "CP " + blanks(20) + field("DUPONT", 30) + field("Marie", 30)},
        // The monthly settlement wins over the leave flag; it tags even without it.
        {{"2001", "DECEMBRE", "O'BRIEN", "Sean", true, true, 9},
         "2001/12CPM" + field("O'BRIEN", 30) + field("Sean", 30),
         "12/2001" + blanks(4) + "CPM" + blanks(20) + field("O'BRIEN", 30) + field("Sean", 30)},
        {{"2005", "AOUT", "MARTIN", "Hélène", false, true, 10},
         "2005/08CPM" + field("MARTIN", 30) + field("Hélène", 30),
         "08/2005" + blanks(4) + "CPM" + blanks(20) + field("MARTIN", 30) + field("Hélène", 30)},
        // A 35-character surname is cut to 30 in the line.
        {{"2004", "JANVIER", surname35b, "Jean", false, false, 11},
         "2004/01   " + surname35b.left(30) + field("Jean", 30),
         "01/2004" + blanks(4) + "   " + blanks(20) + surname35b.left(30) + field("Jean", 30)},
        // A month name other than the twelve keeps the columns in place with two blanks.
        {{"2004", "Mars", "DUPONT", "Marie", false, false, 12},
         "2004/     " + field("DUPONT", 30) + field("Marie", 30),
         "  /2004" + blanks(4) + "   " + blanks(20) + field("DUPONT", 30) + field("Marie", 30)},
        {{"2004", "", "", "", false, false, 13},
         "2004/     " + blanks(60),
         "  /2004" + blanks(27) + blanks(60)},
    };
    // Each case is checked both ways: the line is built from the key alone, and then the names are
    // read back from the line. The first name is expected without its padding, and the surname
    // only as far as its first 30 characters.
    for (const Case &c : cases) {
        const QString key = sortKeyLine(c.record);
        EXPECT_EQ(key, c.key) << c.record.Nom.toStdString();
        EXPECT_EQ(key.size(), KeyLineLength);
        const QString line = displayLine(key);
        EXPECT_EQ(line, c.line) << c.record.Nom.toStdString();
        EXPECT_EQ(line.size(), DisplayLineLength);
        EXPECT_EQ(surnameOfLine(line), c.record.Nom.left(30));
        EXPECT_EQ(firstNameOfLine(line), c.record.Prenom);
    }
}

// Because the key begins with the year, a December 2003 payslip sorts before January 2004 even
// though DECEMBRE would come later as a month name. Within one month the tag column holds blanks,
// CP or CPM, and the blanks sort first.
TEST(PayslipListLine, OrderIsYearMonthTagSurnameFirstNameWithoutCase)
{
    const QList<PayslipListRecord> records = {
        {"2004", "JANVIER", "ZOLA", "Emile", false, false, 1},
        {"2004", "MARS", "DUPONT", "Marie", true, false, 2},   // CP after the ordinary one
        {"2003", "DECEMBRE", "ZOLA", "Emile", false, false, 3}, // December 2003 before January 2004
        {"2004", "MARS", "DUPONT", "Marie", false, false, 4},
        {"2004", "MARS", "dupuis", "Anne", false, false, 5},    // case does not count
        {"2004", "MARS", "DUPONT", "Marie", true, true, 6},    // CPM last of the three tags
        {"2004", "MARS", "Dupond", "Zoe", false, false, 7},
        {"2004", "MARS", "DUPONT", "Alain", false, false, 8},
        {"2004", "FEVRIER", "AAA", "Aa", false, false, 9},
        {"2004", "MARS", "DUPONT", "Marie", false, false, 10}, // equal keys keep the records' order
    };
    QList<qint64> order;
    for (const PayslipListLine &l : buildPayslipList(records))
        order.append(l.index);
    // Trace: 2003/12 (3), 2004/01 (1), 2004/02 (9). Then 2004/03 untagged: Dupond (7), DUPONT
    // Alain (8), DUPONT Marie (4 then 10, in record order), dupuis (5). Then the CP line (2), and
    // CPM (6) last.
    EXPECT_EQ(order, (QList<qint64>{3, 1, 9, 7, 8, 4, 10, 5, 2, 6}));
}

TEST(PayslipListLine, NavigationMovesAndEnabledButtons)
{
    // lineAfterMove gives the row to select, or -1 when nothing moves. Previous at row 0, Next at
    // the last row, any move on an empty list and Next with no row selected all give -1.
    struct Move { ListMove move; int selected, count, expected; } moves[] = {
        {ListMove::First, 2, 5, 0}, {ListMove::Last, 2, 5, 4}, {ListMove::Previous, 2, 5, 1},
        {ListMove::Next, 2, 5, 3},  {ListMove::Previous, 0, 5, -1}, {ListMove::Next, 4, 5, -1},
        {ListMove::First, -1, 0, -1}, {ListMove::Last, -1, 0, -1}, {ListMove::Next, -1, 3, -1},
    };
    for (const Move &m : moves)
        EXPECT_EQ(lineAfterMove(m.move, m.selected, m.count), m.expected) << int(m.move) << " " << m.selected;

    // The expected pair is back then forward. Back needs a row above the selected one and forward
    // a row below it, so row 1 of 2 gives {true, false} and a single line enables neither.
    struct Enabled { int selected, count; NavigationEnabled expected; } states[] = {
        {0, 0, {false, false}}, {0, 1, {false, false}}, {0, 4, {false, true}},
        {3, 4, {true, false}},  {1, 4, {true, true}},   {1, 2, {true, false}},
    };
    for (const Enabled &s : states)
        EXPECT_EQ(navigationEnabled(s.selected, s.count), s.expected) << s.selected << "/" << s.count;
}

TEST(PayslipListLine, GuardAndFilterTexts)
{
    // The first flag alone, or both flags together, keep the list without a word; the second flag
    // alone keeps it with a message; neither flag lets the list move.
    EXPECT_EQ(listGuard(false, false), ListGuard::Allow);
    EXPECT_EQ(listGuard(true, false), ListGuard::KeepSilently);
    EXPECT_EQ(listGuard(true, true), ListGuard::KeepSilently);
    EXPECT_EQ(listGuard(false, true), ListGuard::KeepWithMessage);

    // The text shown on an empty result follows the filter's kind. Year filters name the year,
    // filters on one employee name the employee, and the rest use the general text.
    struct Filter { PayslipFilter f; bool employee, year; const char *empty; } filters[] = {
        {PayslipFilter::YearOfEmployee, true, true, "Année sans enregistrement !"},
        {PayslipFilter::YearOfAll, false, true, "Année sans enregistrement !"},
        {PayslipFilter::LeaveOfEmployee, true, false, "Pas d'enregistrement pour ce salarié!"},
        {PayslipFilter::LeaveOfAll, false, false, "Pas d'enregistrement !"},
        {PayslipFilter::AllOfEmployee, true, false, "Pas d'enregistrement pour ce salarié!"},
        {PayslipFilter::All, false, false, "Pas d'enregistrement !"},
    };
    for (const Filter &f : filters) {
        EXPECT_EQ(filterAsksEmployee(f.f), f.employee);
        EXPECT_EQ(filterAsksYear(f.f), f.year);
        EXPECT_EQ(filterEmptyMessage(f.f), QString::fromUtf8(f.empty));
    }

    // The wrong answers differ from the accepted one only by length: two and five characters are
    // refused, four accepted, and an empty answer counts as a cancel.
    EXPECT_EQ(checkYearAnswer(""), YearAnswer::Cancelled);
    EXPECT_EQ(checkYearAnswer("04"), YearAnswer::WrongFormat);
    EXPECT_EQ(checkYearAnswer("20045"), YearAnswer::WrongFormat);
    EXPECT_EQ(checkYearAnswer("2004"), YearAnswer::Accepted);
    // The count text keeps two blanks between the number and the word.
    EXPECT_EQ(filterCountMessage(12), QStringLiteral("12  bulletin(s) enregistré(s)"));
}

// The list's order is that of the keys compared without regard to case, whatever letters the names
// hold (accents, ß, final sigma, letters beyond the first plane), equal keys in record order.
TEST(PayslipListLine, OrderIsTheCaseInsensitiveOrderOfTheKeysForAnyLetters)
{
    // The names come in groups that differ only by case or accent, including letters whose upper
    // and lower forms do not map one to one. Their order therefore depends on how the comparison
    // folds case.
    const QStringList names = {QStringLiteral("émile"), QStringLiteral("Émile"), QStringLiteral("EMILE"),
                               QStringLiteral("Straße"), QStringLiteral("STRASSE"), QStringLiteral("strasse"),
                               QStringLiteral("ΟΔΥΣΣΕΥΣ"), QStringLiteral("οδυσσευς"), QStringLiteral("Οδυσσευς"),
                               QString::fromUtf8("\xf0\x90\x90\x80\xf0\x90\x90\x81"), // Deseret capitals
                               QString::fromUtf8("\xf0\x90\x90\xa8\xf0\x90\x90\xa9"), // the same, small
                               QStringLiteral("Øre"), QStringLiteral("øre"), QStringLiteral("Zoé"), QStringLiteral("zoe"),
                               QStringLiteral("İpek"), QStringLiteral("ipek"), QStringLiteral("IPEK")};
    QList<tv::tavelin::PayslipListRecord> records;
    qint64 index = 1;
    // Each of the 18 surnames gets two records, with first names "a" and "A", and Index counts up
    // from 1; that makes 36 records.
    for (const QString &nom : names)
        for (const char *prenom : {"a", "A"})
            records.append({QStringLiteral("2004"), QStringLiteral("MARS"), nom, QString::fromLatin1(prenom), false,
                            false, index++});

    QList<tv::tavelin::PayslipListLine> expected;
    for (const auto &r : records)
        expected.append({tv::tavelin::sortKeyLine(r), {}, r.Index});
    // This is the reference order: the keys are compared ignoring case, and stable_sort keeps
    // records with equal keys in the order they were given, which buildPayslipList is expected to
    // match line for line.
    std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.key, b.key, Qt::CaseInsensitive) < 0;
    });

    const QList<tv::tavelin::PayslipListLine> lines = tv::tavelin::buildPayslipList(records);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].key, expected[i].key) << i;
        EXPECT_EQ(lines[i].index, expected[i].index) << i;
        // Each built line must be exactly the display form of its own key, so the text and the key
        // cannot drift apart.
        EXPECT_EQ(lines[i].line, tv::tavelin::displayLine(lines[i].key)) << i;
    }
}
