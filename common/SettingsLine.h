#pragma once
// The one-line format of the settings files of the program folder (CheminData.cfg, Options.cfg,
// Pos.ini, Sauvegarde.cfg, Calc.ini, Imprime.ini).
//
// A line holds comma-separated items with no blank between them, ended by CR LF: a text between
// double quotes, exactly as held (nothing is escaped), a number in invariant form (period before the
// decimals of a Single). Files are written in UTF-8 and read as UTF-8, or as Windows-1252 when the
// bytes are not valid UTF-8 (files written by older versions of the program).

#include "common/Decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tv {

// Outcome of writing a settings file: success, or a French message telling why nothing was written.
struct SettingsResult {
    bool ok = true;
    QString message;

    explicit operator bool() const { return ok; }
    static SettingsResult success() { return {}; }
    static SettingsResult failure(const QString &message) { return {false, message}; }
};

// A text that a settings line can give back unchanged: no double quote, no line break.
bool isStorableSettingsText(const QString &text);

// True when a settings file of that path exists (a folder of that name does not count).
bool settingsFileExists(const QString &filePath);

// Builds the line of a settings file, item by item in the file's order, then writes it.
class SettingsLineWriter {
public:
    SettingsLineWriter &addByte(quint8 value);
    SettingsLineWriter &addInteger(qint16 value);
    SettingsLineWriter &addLong(qint32 value);
    SettingsLineWriter &addSingle(const Decimal &value);
    SettingsLineWriter &addText(const QString &value);
    // The same, the item's type taken from the variable's: quint8 Byte, qint16 Integer, qint32 Long,
    // Decimal Single, QString text. One list of item(...) calls can then serve the writer and the
    // reader of a file.
    SettingsLineWriter &item(quint8 value) { return addByte(value); }
    SettingsLineWriter &item(qint16 value) { return addInteger(value); }
    SettingsLineWriter &item(qint32 value) { return addLong(value); }
    SettingsLineWriter &item(const Decimal &value) { return addSingle(value); }
    SettingsLineWriter &item(const QString &value) { return addText(value); }
    // Several items in the file's order.
    template <class... T>
    SettingsLineWriter &items(const T &...values) {
        (item(values), ...);
        return *this;
    }

    // The line as it goes into the file: UTF-8, ended by CR LF. A refused text (see below) is
    // left out of it.
    QByteArray line() const;

    // Replaces the whole file in one step: on any failure the previous file stays as it was.
    // Refuses, without touching the file, a line holding a text with a double quote or a line
    // break, which the format could not give back.
    SettingsResult writeTo(const QString &filePath) const;

private:
    QStringList items_;
    std::optional<QString> refusedText_;
};

// Reads the items of a settings file in order, one per target variable.
//
// An item that begins with a double quote runs to the next double quote; any other item runs to the
// next comma or line end, blanks around it dropped. Each item is converted to the type of its
// target, with the range of that type. Reading stops at the first item that cannot be read (end of
// the file) or converted: that read and every later one return false and leave their target as it
// was, so the variables read before keep the values read.
class SettingsLineReader {
public:
    explicit SettingsLineReader(const QString &content);

    // The file's text: UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
    static QString decode(const QByteArray &bytes);
    // A reader on a file; a missing or unreadable file gives a reader whose every read fails.
    static SettingsLineReader fromFile(const QString &filePath);

    bool readByte(quint8 &target);     // 0..255
    bool readInteger(qint16 &target);  // -32768..32767
    bool readLong(qint32 &target);     // 32-bit signed
    bool readSingle(Decimal &target);  // invariant decimal
    bool readText(QString &target);
    // The same, the item's type taken from the target's (see SettingsLineWriter::item).
    bool item(quint8 &target) { return readByte(target); }
    bool item(qint16 &target) { return readInteger(target); }
    bool item(qint32 &target) { return readLong(target); }
    bool item(Decimal &target) { return readSingle(target); }
    bool item(QString &target) { return readText(target); }
    // Several items in the file's order; false once one could not be read.
    template <class... T>
    bool items(T &...targets) {
        (item(targets), ...);
        return ok();
    }

    // False once a read has failed.
    bool ok() const { return !stopped_; }

private:
    std::optional<QString> nextItem();
    bool readWhole(qint64 min, qint64 max, qint64 &value);

    QString content_;
    qsizetype pos_ = 0;
    bool stopped_ = false;
};

} // namespace tv
