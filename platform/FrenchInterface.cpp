#include "platform/FrenchInterface.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstring>

namespace tv::platform {

namespace {

constexpr const char *kFrench = "fr_FR.UTF-8";

// The categories Qt reads for its system locale: dates and times, numbers and sizes, and the
// language of the units it writes ("octets", "Kio").
constexpr const char *kFrenchCategories[] = {"LC_TIME", "LC_NUMERIC", "LC_MESSAGES"};

// Every category LC_ALL stands for.
constexpr const char *kAllCategories[] = {"LC_CTYPE",   "LC_NUMERIC", "LC_TIME",        "LC_COLLATE",
                                          "LC_MONETARY", "LC_MESSAGES", "LC_PAPER",     "LC_NAME",
                                          "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

bool isFrenchCategory(const char *name) {
    for (const char *french : kFrenchCategories)
        if (std::strcmp(french, name) == 0)
            return true;
    return false;
}

// The texts of Qt's file lists that its French translations of this version lack.
class MissingFrenchTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char *english;
            const char *french;
        } texts[] = {{"Drive", "Lecteur"},       {"Folder", "Dossier"}, {"File Folder", "Dossier"},
                     {"Shortcut", "Raccourci"}, {"Alias", "Alias"},    {"File", "Fichier"},
                     {"Unknown", "Inconnu"}};
        for (const auto &t : texts)
            if (std::strcmp(t.english, sourceText) == 0)
                return QString::fromUtf8(t.french);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QList<QPair<QByteArray, QByteArray>> frenchLocaleChanges(const std::function<QByteArray(const char *)> &value) {
    QList<QPair<QByteArray, QByteArray>> changes;
    const QByteArray all = value("LC_ALL");
    if (!all.isEmpty()) {
        for (const char *category : kAllCategories)
            if (!isFrenchCategory(category))
                changes.append(qMakePair(QByteArray(category), all));
        changes.append(qMakePair(QByteArray("LC_ALL"), QByteArray()));
    }
    for (const char *category : kFrenchCategories)
        changes.append(qMakePair(QByteArray(category), QByteArray(kFrench)));
    return changes;
}

void preferFrenchSystemLocale() {
    for (const auto &[name, value] : frenchLocaleChanges([](const char *name) { return qgetenv(name); })) {
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

bool installFrenchInterface() {
    // The application object has set the C library's locale from the environment: its numbers keep
    // their decimal point, whatever the number category now says.
    std::setlocale(LC_NUMERIC, "C");
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    // Once per run, however many times the services are installed.
    static const bool loaded = [&french] {
        QCoreApplication::installTranslator(new MissingFrenchTexts(QCoreApplication::instance()));
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        return true;
    }();
    return loaded;
}

} // namespace tv::platform
