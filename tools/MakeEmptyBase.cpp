// Writes the empty data base of the current layout, shipped as "Copie de Tavelin.mdb" in the program
// folder. The file is made under a temporary name and renamed into place, so a half-written base is
// never shipped. The same layout gives the very same bytes from one build to the next: a changed file
// tells the installed program that its data base must be updated.
#include "platform/DataError.h"
#include "platform/Database.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    try {
        tv::platform::createEmptyBase(temporary);
    } catch (const tv::platform::DataError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.message().c_str());
        QFile::remove(temporary);
        return 1;
    }
    return 0;
}
