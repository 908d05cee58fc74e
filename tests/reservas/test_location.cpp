#include "reservas/store.h"
#include "storefixture.h"

#include <QTest>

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

    // A password never travels in the URL, and the refusal does not repeat it.
    void badURLsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("password") << "postgresql://caixa:segredo@servidor/reservas"
                                  << "A senha do banco de reservas n\u00E3o vai no endere\u00E7o";
        QTest::newRow("password setting")
            << "postgresql://caixa@servidor/reservas?password=segredo"
            << "A senha do banco de reservas n\u00E3o vai no endere\u00E7o";
        QTest::newRow("no database") << "postgresql://caixa@servidor"
                                     << "O endere\u00E7o \"postgresql://caixa@servidor\" n\u00E3o "
                                        "diz o banco de reservas";
        QTest::newRow("bad port") << "postgresql://caixa@servidor:porta/reservas"
                                  << "\"postgresql://caixa@servidor:porta/reservas\" n\u00E3o "
                                     "\u00E9 um endere\u00E7o v\u00E1lido";
    }
    void badURLsAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const std::optional<AnsiString> raised =
            RaisedBy([&text] { Reservas::ParseDatabaseLocation(text); });
        QVERIFY(raised);
        QVERIFY2(ToQString(*raised).startsWith(message), raised->c_str());
        QVERIFY(!ToQString(*raised).contains(QLatin1String("segredo")));
    }
};

QTEST_MAIN(LocationTest)
#include "test_location.moc"
