// Built only by the test OtherDefaultPassword, in a build configured with another default
// password: the program's own steps must open the settings database the build carries.
//   shipped_database_check <the password the build was configured with>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "app/InitialDatabase.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/AppConfig.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QTemporaryDir dir;
    const karovi::AppConfig config(dir.path());  // no karovi.ini: the defaults
    if (config.databasePassword() != QString::fromUtf8(argv[1])) {
        std::fprintf(stderr, "the program's default password is \"%s\", not the configured \"%s\"\n",
                     config.databasePassword().toUtf8().constData(), argv[1]);
        return 1;
    }
    karovi::RecordDatabase db;
    if (const QString problem = karovi::OpenSettingsDatabase(db, config); !problem.isEmpty() || db.recordCount() == 0) {
        std::fprintf(stderr, "the carried settings database does not open with the default password: %s\n",
                     problem.toUtf8().constData());
        return 1;
    }
    return 0;
}
