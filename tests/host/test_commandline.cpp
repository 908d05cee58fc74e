#include "host/commandline.h"
#include "host/journal.h"
#include "host/settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Path = TerminalRequest::Path;

Q_DECLARE_METATYPE(TerminalRequest::Path)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // What the terminal is asked to do, and what it refuses before any window exists.
    void requests_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<Path>("path");
        QTest::addColumn<QDate>("listDay");
        QTest::addColumn<QString>("tables");
        QTest::addColumn<bool>("fullscreen");
        const QDate day(2026, 12, 8);
        QTest::newRow("nothing opens the day")
            << QStringList{} << false << Path::Day << QDate() << QString() << false;
        QTest::newRow("full screen")
            << QStringList{"--fullscreen"} << false << Path::Day << QDate() << QString() << true;
        QTest::newRow("new") << QStringList{"--new"} << false << Path::Entry << QDate() << QString()
                             << false;
        QTest::newRow("edit") << QStringList{"--edit", "3"} << false << Path::Entry << QDate()
                              << QString() << false;
        QTest::newRow("list, Brazilian day") << QStringList{"--list", "08/12/2026"} << false
                                             << Path::List << day << QString() << false;
        QTest::newRow("list, ISO day") << QStringList{"--list", "2026-12-08"} << false << Path::List
                                       << day << QString() << false;
        QTest::newRow("find") << QStringList{"--find", "silva"} << false << Path::Find << QDate()
                              << QString() << false;
        QTest::newRow("tables") << QStringList{"--tables", "1:4, 2:2"} << false << Path::Tables
                                << QDate() << QString("1:4, 2:2") << false;
        QTest::newRow("no tables") << QStringList{"--tables", ""} << false << Path::Tables
                                   << QDate() << QString("") << false;
        QTest::newRow("cancel") << QStringList{"--cancel", "12"} << false << Path::Cancel << QDate()
                                << QString() << false;
        QTest::newRow("print") << QStringList{"--print", "2026-12-08", "dia.pdf"} << false
                               << Path::Print << day << QString() << false;
        const QList<QStringList> refusals{
            {"--list", "31/02/2026"},
            {"--list", "8/12/26"},
            {"--list"},
            {"--tables"},
            {"--list", "08/12/2026", "--tables", "1:4"},
            {"--list", "08/12/2026", "--new"},
            {"--tables", "1:4", "--edit", "1"},
            {"--show", "1", "--list", "08/12/2026"},
            {"--screenshot", "a.png", "--tables", ""},
            {"--fullscreen", "--new"},
            {"--fullscreen", "--list", "08/12/2026"},
            {"--fullscreen", "--screenshot", "a.png"},
            {"--cancel", "doze"},
            {"--cancel", "0"},
            {"--cancel", "3", "--edit", "3"},
            {"--fullscreen", "--cancel", "3"},
            {"--print", "08/12/2026"},
            {"--print", "31/02/2026", "dia.pdf"},
            {"--print", "08/12/2026", "dia.pdf", "outro.pdf"},
            {"dia.pdf"},
            {"--print", "08/12/2026", "dia.pdf", "--list", "08/12/2026"},
            {"--fullscreen", "--print", "08/12/2026", "dia.pdf"},
            {"--find"},
            {"--find", " "},
            {"--find", "silva", "--list", "08/12/2026"},
            {"--fullscreen", "--find", "silva"}};
        for (const QStringList& arguments : refusals) {
            QTest::newRow(qPrintable(arguments.join(' ')))
                << arguments << true << Path::Day << QDate() << QString() << false;
        }
    }

    void requests() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, refused);
        arguments.prepend(QStringLiteral("reservas-terminal"));
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        QCOMPARE(!parsed.request.has_value(), refused);
        if (refused) {
            QCOMPARE(parsed.exitCode, int(BadRequest));
            QVERIFY(parsed.textIsError && !parsed.text.isEmpty());
            return;
        }
        QTEST(parsed.request->path, "path");
        QTEST(parsed.request->listDay, "listDay");
        QTEST(parsed.request->tables, "tables");
        QTEST(parsed.request->fullscreen, "fullscreen");
        QCOMPARE(parsed.request->printFile,
                 parsed.request->path == Path::Print ? QString("dia.pdf") : QString());
    }

    // The settings file fills in what the command line leaves unsaid, each value as written. A
    // line the terminal cannot use is an error naming the file and the line, never repeating a
    // password, and changes nothing.
    void settings_data() {
        QTest::addColumn<QByteArray>("file"); // empty: there is no file
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<int>("dinnerFrom");
        QTest::addColumn<QString>("error"); // after "FILE, "
        QTest::addColumn<QString>("who");   // terminal|operator|ask_operator
        const QByteArray all = "db=/srv/reservas.db\njournal=/var/log/terminal.jsonl\n"
                               "fullscreen=true\ndinner_from=18\nterminal=Caixa 1\n"
                               "operator=0042\nask_operator=true\n";
        QTest::newRow("no file") << QByteArray() << QStringList{} << QString() << QString() << false
                                 << 16 << QString() << "||false";
        QTest::newRow("from the file")
            << all << QStringList{} << "/srv/reservas.db"
            << "/var/log/terminal.jsonl" << true << 18 << QString() << "Caixa 1|0042|true";
        QTest::newRow("dinner from midnight")
            << QByteArray("dinner_from=0") << QStringList{} << QString() << QString() << false << 0
            << QString() << "||false";
        QTest::newRow("the command line wins")
            << all << QStringList{"--db", "/tmp/other.db", "--journal", "/tmp/j.jsonl"}
            << "/tmp/other.db"
            << "/tmp/j.jsonl" << true << 18 << QString() << "Caixa 1|0042|true";
        QTest::newRow("windowed in the file, full screen asked")
            << QByteArray("fullscreen=false\n") << QStringList{"--fullscreen"} << QString()
            << QString() << true << 16 << QString() << "||false";
        QTest::newRow("commas, blanks and quotes are part of a value")
            << QByteArray("db=/srv/loja 2, centro/reservas.db\njournal=\"/var/log/a b.jsonl\"")
            << QStringList{} << "/srv/loja 2, centro/reservas.db"
            << "\"/var/log/a b.jsonl\"" << false << 16 << QString() << "||false";
        QTest::newRow("section, comments, blank lines, CRLF")
            << QByteArray("[General]\r\n# db=/nao.db\r\n; journal=/nao.jsonl\r\n\r\n  \r\n"
                          "db=/srv/reservas.db\r\n")
            << QStringList{} << "/srv/reservas.db" << QString() << false << 16 << QString()
            << "||false";
        const QList<std::pair<QByteArray, QString>> refusals{
            {"fullscreen=maybe", "linha 1: fullscreen aceita s\u00F3 true ou false"},
            {"db=/srv/r.db\nfulscreen=true", "linha 2: a chave antes do \"=\""},
            {"db = /srv/r.db", "linha 1: a chave antes do \"=\""},
            {"[Outra]\ndb=/srv/r.db", "linha 1: s\u00F3 a se\u00E7\u00E3o [General]"},
            {"\njournal\n", "linha 2: falta o \"=\""},
            {"db=/srv/a.db\n#\ndb=/srv/b.db", "linha 3: db j\u00E1 foi dado na linha 1"},
            {"journal=", "linha 1: journal est\u00E1 sem valor"},
            {"db=/srv/\xFF.db", "linha 1: o texto n\u00E3o est\u00E1 em UTF-8"},
            {"db=postgresql://caixa:S3cret@127.0.0.1:99999/reservas",
             "linha 1: \"postgresql://caixa@127.0.0.1:99999/reservas\" n\u00E3o \u00E9"},
            {"db=postgresql://caixa@servidor/reservas?PASSWORD=S3cret",
             "linha 1: A senha do banco de reservas"},
            {"postgresql://caixa:S3cret@servidor/reservas", "linha 1: falta o \"=\""},
            {"db postgresql://caixa:S3cret@servidor/reservas?sslmode=require",
             "linha 1: a chave antes do \"=\""},
            {"dinner_from=24", "linha 1: dinner_from aceita s\u00F3 uma hora inteira"},
            {"dinner_from=-1", "linha 1: dinner_from aceita s\u00F3 uma hora inteira"},
            {"db=/srv/r.db\ndinner_from=19h", "linha 2: dinner_from aceita s\u00F3 uma hora"},
            {"dinner_from= 18", "linha 1: dinner_from aceita s\u00F3 uma hora inteira"},
            {"ask_operator=sim", "linha 1: ask_operator aceita s\u00F3 true ou false"},
            {"kiosk=1", "linha 1: kiosk aceita s\u00F3 true ou false"},
            {"operator=1234567890123", "linha 1: o c\u00F3digo do operador tem at\u00E9 12"},
            {"terminal= ", "linha 1: o nome do terminal tem de 1 a 30"}};
        for (const auto& [file, error] : refusals) {
            QTest::newRow(qPrintable(QString::fromLatin1(file).replace('\n', " | ")))
                << file << QStringList{"--db", "/tmp/other.db"} << "/tmp/other.db" << QString()
                << false << 16 << error << "||false";
        }
    }

    void settings() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("reservas-terminal.conf"));
        if (!file.isEmpty()) {
            QFile written(path);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(file);
        }
        arguments.prepend(QStringLiteral("reservas-terminal"));
        TerminalRequest request = *ParseCommandLine(arguments).request;
        const std::optional<QString> wrong = ApplySettings(path, request);
        QCOMPARE(wrong.has_value(), !error.isEmpty());
        if (wrong) {
            QVERIFY2(wrong->startsWith(path + ", " + error), qPrintable(*wrong));
            QVERIFY2(!wrong->contains("S3cret"), qPrintable(*wrong));
        }
        QTEST(request.database, "database");
        QTEST(request.journal, "journal");
        QTEST(request.fullscreen, "fullscreen");
        QTEST(QStringList({request.terminalName, request.operatorCode,
                           request.askOperator ? "true" : "false"})
                  .join('|'),
              "who");
        QTEST(request.dinnerFrom, "dinnerFrom");
    }

    // The settings file and the journal must be regular files: a device or a folder is refused
    // with the reason, and a journal that is a file is appended to.
    void onlyRegularFilesAreOpened_data() {
        QTest::addColumn<bool>("journal"); // else the settings file
        QTest::addColumn<QString>("path"); // in a temporary folder
        QTest::addColumn<QString>("refusal");
        const QString settings = QStringLiteral("O arquivo de configura\u00E7\u00F5es ");
        const QString journal = QStringLiteral("O di\u00E1rio ");
        QTest::newRow("settings, a folder") << false << "pasta" << settings;
        QTest::newRow("settings, a device") << false << "/dev/null" << settings;
        QTest::newRow("journal, a folder") << true << "pasta" << journal;
        QTest::newRow("journal, a device") << true << "/dev/full" << journal;
        QTest::newRow("journal, a file") << true << "journal.jsonl" << QString();
    }
    void onlyRegularFilesAreOpened() {
        QFETCH(bool, journal);
        QFETCH(QString, path);
        QFETCH(QString, refusal);
        const QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("pasta"));
        QFile earlier(folder.filePath("journal.jsonl"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("{}\n") == 3);
        earlier.close();
        path = QDir(folder.path()).filePath(path);
        QString error;
        if (journal) {
            Journal opened;
            if (opened.open(path)) {
                opened.setTerminal("Caixa 1");
                opened.write({{"event", "message"}});
                QVERIFY(earlier.open(QIODevice::ReadOnly));
                const QByteArray written = earlier.readAll();
                QVERIFY2(QRegularExpression(R"(^\{\}\n\{"event":"message","terminal":"Caixa 1",)"
                                            R"("ts":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}"\}\n$)")
                             .match(QString::fromUtf8(written))
                             .hasMatch(),
                         written.constData());
            }
            error = opened.errorText();
        } else {
            TerminalRequest request;
            error = ApplySettings(path, request).value_or(QString());
        }
        QCOMPARE(error.isEmpty(), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QVERIFY2(error.startsWith(refusal + path + " n\u00E3o \u00E9 um arquivo comum"),
                     qPrintable(error));
        }
    }

    void settingsFileIsInTheConfigurationFolder() {
        const QTemporaryDir folder;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        QCOMPARE(SettingsFile(), folder.filePath("reservas-terminal/reservas-terminal.conf"));
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
