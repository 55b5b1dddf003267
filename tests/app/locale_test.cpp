// The program under a user's locale: QApplication applies it at start; the
// program then puts numbers back to the C locale (a decimal point, whatever
// the user writes) and keeps the user's characters (Qt needs them for file
// names).

#include "common/user_locale.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(ProgramLocale, NumbersStayInTheCLocaleWhenTheUserNamesAGermanOne)
{
    const QString german = QStringLiteral("de_DE.UTF-8");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LOCPATH", QString::fromStdString(testsupport::builtLocale(german.toStdString()).string()));
    environment.insert("LANG", german);
    environment.insert("LC_ALL", german);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {"--locales"});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "C de_DE.UTF-8\n");
}

}  // namespace
