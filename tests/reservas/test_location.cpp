#include "reservas/store.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using Reservas::DatabaseEngine;
using Reservas::DatabaseLocation;

class LocationTest : public QObject {
    Q_OBJECT

private slots:
    // What --db takes: a file, or a server's URL whose parts reach libpq one by one.
    void locationsAreRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("settings");
        QTest::newRow("file") << "/var/lib/reservas/reservas.db" << false << "" << -1 << ""
                              << ""
                              << "";
        QTest::newRow("relative file") << "reservas.db" << false << "" << -1 << ""
                                       << ""
                                       << "";
        QTest::newRow("full URL") << "postgresql://caixa@10.0.0.5:5433/restaurante" << true
                                  << "10.0.0.5" << 5433 << "caixa"
                                  << "restaurante"
                                  << "";
        QTest::newRow("short scheme, default port")
            << "postgres://caixa@servidor/reservas" << true << "servidor" << -1 << "caixa"
            << "reservas"
            << "";
        QTest::newRow("settings") << "postgresql://caixa@servidor/reservas?sslmode=require" << true
                                  << "servidor" << -1 << "caixa"
                                  << "reservas"
                                  << "sslmode=require";
        QTest::newRow("escaped user")
            << "postgresql://ana%40sala@servidor/reservas" << true << "servidor" << -1 << "ana@sala"
            << "reservas"
            << "";
        QTest::newRow("settings named in capitals")
            << "postgresql://caixa@servidor/"
               "reservas?SSLMode=verify-full&Require_Auth=!md5,!password"
            << true << "servidor" << -1 << "caixa"
            << "reservas"
            << "sslmode=verify-full;require_auth=!md5,!password";
        QTest::newRow("file and free text settings")
            << "postgresql://caixa@servidor/reservas?sslrootcert=/etc/ca%20loja.pem&"
               "application_name=caixa%27s"
            << true << "servidor" << -1 << "caixa"
            << "reservas"
            << "sslrootcert=/etc/ca loja.pem;application_name=caixa's";
    }
    void locationsAreRead() {
        QFETCH(QString, text);
        QFETCH(bool, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, name);
        QFETCH(QString, settings);
        const DatabaseLocation location = Reservas::ParseDatabaseLocation(text);
        QCOMPARE(location.Engine == DatabaseEngine::PostgreSQL, server);
        QCOMPARE(location.File, server ? QString() : text);
        QCOMPARE(location.Host, host);
        QCOMPARE(location.Port, port);
        QCOMPARE(location.User, user);
        QCOMPARE(location.Name, name);
        QStringList pairs;
        for (const auto& [key, value] : location.Settings) {
            pairs << key + '=' + value;
        }
        QCOMPARE(pairs.join(';'), settings);
        QCOMPARE(Reservas::ParseDatabaseLocation(location.Shown()).Shown(), location.Shown());
    }

    // How messages name a location: the values of settings that are no word of libpq's own
    // are hidden.
    void locationsAreShownWithoutValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("file") << "/srv/loja 2, centro/reservas.db"
                              << "/srv/loja 2, centro/reservas.db";
        QTest::newRow("words shown, files and names hidden")
            << "postgresql://caixa@servidor:5433/reservas?sslmode=require&sslcert=/segredo.pem&"
               "require_auth=!md5&application_name=segredo&target_session_attrs=read-write"
            << "postgresql://caixa@servidor:5433/reservas?sslmode=require&sslcert=...&"
               "require_auth=!md5&application_name=...&target_session_attrs=read-write";
    }
    void locationsAreShownWithoutValues() {
        QFETCH(QString, text);
        QTEST(Reservas::ParseDatabaseLocation(text).Shown(), "shown");
    }

    // A message that names the server shows it the same way.
    void serverMessagesHideValues() {
        Reservas::SetDatabaseLocation(QStringLiteral(
            "postgresql://caixa@127.0.0.1:1/reservas?sslmode=disable&application_name=segredo"));
        const std::optional<AnsiString> raised = RaisedBy([] { Reservas::FindReservation("1"); });
        Reservas::SetDatabaseLocation({});
        QVERIFY(raised);
        QVERIFY2(
            ToQString(*raised).contains(
                "postgresql://caixa@127.0.0.1:1/reservas?sslmode=disable&application_name=..."),
            raised->c_str());
        QVERIFY2(!ToQString(*raised).contains(QLatin1String("segredo")), raised->c_str());
    }

    // A password never travels in the URL, a setting that would loosen the terminal's limits
    // or that libpq does not know is refused, and no refusal repeats a password or a value,
    // however the URL was mistyped.
    void badURLsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString withPassword =
            QStringLiteral("A senha do banco de reservas n\u00E3o vai no endere\u00E7o");
        const QString notValid =
            QStringLiteral("\" n\u00E3o \u00E9 um endere\u00E7o v\u00E1lido de banco de reservas");
        QTest::newRow("password") << "postgresql://caixa:segredo@servidor/reservas" << withPassword;
        QTest::newRow("password setting")
            << "postgresql://caixa@servidor/reservas?password=segredo" << withPassword;
        QTest::newRow("password setting in capitals")
            << "postgresql://caixa@servidor/reservas?PASSWORD=segredo" << withPassword;
        QTest::newRow("no database") << "postgresql://caixa@servidor"
                                     << "O endere\u00E7o \"postgresql://caixa@servidor\" n\u00E3o "
                                        "diz o banco de reservas";
        QTest::newRow("bad port") << "postgresql://caixa@servidor:porta/reservas"
                                  << "\"postgresql://caixa@servidor:porta/reservas" + notValid;
        QTest::newRow("port out of range, password")
            << "postgresql://caixa:segredo@127.0.0.1:99999/reservas"
            << "\"postgresql://caixa@127.0.0.1:99999/reservas" + notValid;
        QTest::newRow("host with a space, password")
            << "postgresql://caixa:segredo@serv idor/reservas"
            << "\"postgresql://caixa@serv idor/reservas" + notValid;
        QTest::newRow("bad escape in the password")
            << "postgresql://caixa:se%zzgredo@servidor/reservas"
            << "\"postgresql://caixa@servidor/reservas" + notValid;
        QTest::newRow("password with a slash and an at sign")
            << "postgresql://caixa:segredo/@x@servidor:99999/reservas"
            << "\"postgresql://caixa@servidor:99999/reservas" + notValid;
        QTest::newRow("password, host left out") << "postgresql://caixa:segredo/reservas"
                                                 << "\"postgresql://caixa:.../reservas" + notValid;
        QTest::newRow("settings of a bad URL")
            << "postgresql://caixa@servidor:99999/reservas?sslpassword=segredo"
            << "\"postgresql://caixa@servidor:99999/reservas?..." + notValid;
        QTest::newRow("at sign in the settings of a bad URL")
            << "postgresql://caixa@serv idor/reservas?application_name=a@segredo"
            << "\"postgresql://caixa@serv idor@..." + notValid;
        QTest::newRow("fragment") << "postgresql://caixa@servidor/reservas#segredo"
                                  << "\"postgresql://caixa@servidor/reservas?..." + notValid;
        QTest::newRow("setting name holding a value")
            << "postgresql://caixa@servidor/reservas?sslmode=require&password%3Dsegredo%20sslmode="
               "disable"
            << "A 2\u00AA op\u00E7\u00E3o depois do \"?\"";
        QTest::newRow("unknown setting")
            << "postgresql://caixa@servidor/reservas?sslmod=segredo"
            << "O endere\u00E7o do banco de reservas traz a op\u00E7\u00E3o sslmod,";
        QTest::newRow("wrong word") << "postgresql://caixa@servidor/reservas?sslmode=segredo"
                                    << "A op\u00E7\u00E3o sslmode do endere\u00E7o";
        QTest::newRow("control character")
            << "postgresql://caixa@servidor/reservas?application_name=a%0Asegredo"
            << "A op\u00E7\u00E3o application_name do endere\u00E7o";
        QTest::newRow("key password") << "postgresql://caixa@servidor/reservas?SSLPassword=segredo"
                                      << "A op\u00E7\u00E3o sslpassword n\u00E3o vai";
        QTest::newRow("host after the question mark")
            << "postgresql://caixa@servidor/reservas?host=segredo"
            << "A op\u00E7\u00E3o host n\u00E3o vai depois do \"?\"";
        QTest::newRow("replication") << "postgresql://caixa@servidor/reservas?replication=database"
                                     << "A op\u00E7\u00E3o replication n\u00E3o serve";
        const QString limit = QStringLiteral(" n\u00E3o vai no endere\u00E7o do banco de reservas: "
                                             "quanto esperar");
        for (const QString setting :
             {"connect_timeout=0", "Keepalives=0", "keepalives_idle=600", "keepalives_interval=60",
              "keepalives_count=100", "tcp_user_timeout=0", "options=-c%20statement_timeout%3D0",
              "service=segredo"}) {
            QTest::newRow(qPrintable(setting))
                << "postgresql://caixa@servidor/reservas?" + setting
                << "A op\u00E7\u00E3o " + setting.section('=', 0, 0).toLower() + limit;
        }
    }
    void badURLsAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const std::optional<AnsiString> raised =
            RaisedBy([&text] { Reservas::ParseDatabaseLocation(text); });
        QVERIFY(raised);
        QVERIFY2(ToQString(*raised).startsWith(message), raised->c_str());
        QVERIFY2(!ToQString(*raised).contains(QLatin1String("segredo")), raised->c_str());
    }

    // SQLite would wait forever for a FIFO; a folder or a device is no database either.
    void onlyRegularFilesAreDatabases_data() {
        QTest::addColumn<QString>("name"); // in a temporary folder
        QTest::addColumn<bool>("refused");
        QTest::newRow("regular file") << "reservas.db" << false;
        QTest::newRow("not there yet") << "nova.db" << false;
        QTest::newRow("FIFO") << "fifo" << true;
        QTest::newRow("folder") << "pasta" << true;
        QTest::newRow("device") << "/dev/null" << true;
    }
    void onlyRegularFilesAreDatabases() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QTemporaryDir folder;
        QFile regular(folder.filePath("reservas.db"));
        QVERIFY(regular.open(QIODevice::WriteOnly));
        QVERIFY(QDir(folder.path()).mkdir("pasta"));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0600), 0);
        const QString path = QDir(folder.path()).filePath(name);
        const std::optional<AnsiString> raised =
            RaisedBy([&path] { Reservas::ParseDatabaseLocation(path); });
        QCOMPARE(raised.has_value(), refused);
        if (refused) {
            QVERIFY2(ToQString(*raised).startsWith("O banco de reservas " + path +
                                                   " n\u00E3o \u00E9 um arquivo comum"),
                     raised->c_str());
        }
    }
};

QTEST_MAIN(LocationTest)
#include "test_location.moc"
