#include "GameRecord.h"
#include "ManualClock.h"
#include "PostgresServer.h"
#include "QuestionRecord.h"
#include "ScoreKeeper.h"
#include "ScoreStore.h"
#include "TempDir.h"
#include "VenueLink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QUrl>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// One server for the whole binary: a cluster takes a second or two to make.
PostgresServer& server() {
    static PostgresServer instance;
    return instance;
}

class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { server().stop(); }
};
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

QuestionSet setNamed(const QString& fileName) {
    return QuestionSet(fileName, QuestionRecord::header());
}

QStringList names(const QList<ScoreEntry>& entries) {
    QStringList out;
    for (const ScoreEntry& e : entries)
        out << e.name;
    return out;
}

GameRecord game(const QuestionSet& set, const QString& cabinet, QList<PlayerResult> results,
                QList<GameRecord::Answer> answers = {}) {
    return {QUuid::createUuid().toString(QUuid::WithoutBraces),
            set,
            cabinet,
            QDateTime(QDate(2026, 12, 10), QTime(20, 0), Qt::UTC),
            std::move(results),
            std::move(answers)};
}

// A connection of the test's own to a file or a server, closed when it goes.
class Connection {
public:
    explicit Connection(const QString& location)
        : name(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase db;
        if (ScoreStore::isServerAddress(location)) {
            const QUrl url(location);
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(url.host());
            db.setPort(url.port());
            db.setUserName(url.userName());
            db.setDatabaseName(url.path().mid(1));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(location);
        }
        db.open();
    }
    ~Connection() { QSqlDatabase::removeDatabase(name); }
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

private:
    QString name;
};

// The first value of a query.
QVariant valueAt(const QString& location, const QString& sql) {
    Connection c(location);
    QSqlQuery query(c.db());
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
}

// Runs statements parted by semicolons.
bool execAt(const QString& location, const QString& script) {
    Connection c(location);
    bool ok = c.db().isOpen();
    for (const QString& sql : script.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (ok) ok = QSqlQuery(c.db()).exec(sql);
    return ok;
}

enum class Kind { File, Server };

// A store on a file or on a fresh database of the test server, from one table of cases.
class StoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::File) {
            location = dir.path() + QStringLiteral("/scores.sqlite");
            return;
        }
        ASSERT_TRUE(server().error().isEmpty()) << server().error().toStdString();
        const QString database = server().createDatabase();
        ASSERT_FALSE(database.isEmpty()) << server().error().toStdString();
        location = server().address(database);
    }
    std::unique_ptr<ScoreStore> open(const QString& cabinet = QStringLiteral("Bar-1")) {
        auto store = std::make_unique<ScoreStore>(location);
        store->setCabinet(cabinet);
        return store;
    }

    TempDir dir;
    QString location;
};

// The hall of fame keeps ten per set, best first with ties in the order entered, each
// with its cabinet; the figures count per question; clearing one set leaves the others.
TEST_P(StoreTest, HallsAndFigures) {
    auto store = open();
    ASSERT_TRUE(store->isAvailable()) << store->takeMessages().join(' ').toStdString();
    const QuestionSet regd = setNamed(QStringLiteral("REGD.QST"));
    const QuestionSet other = setNamed(QStringLiteral("OTHER.QST"));
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(store->recordGame(regd, {{QStringLiteral("P%1").arg(i), 10 + i % 3, 4}}));
    ASSERT_TRUE(store->recordGame(other, {{QStringLiteral("Solo"), 1, 1}}));
    const QList<ScoreEntry> best = store->bestTen(regd);
    EXPECT_EQ(names(best), (QStringList{"P2", "P5", "P8", "P1", "P4", "P7", "P10", "P0", "P3",
                                        "P6"}));
    EXPECT_EQ(best.first().cabinet, QStringLiteral("Bar-1"));
    EXPECT_EQ(best.first().date, QDateTime(best.first().date.date(), best.first().date.time(),
                                           Qt::UTC));
    EXPECT_EQ(store->placesOf(regd, {12, 9, 11}), (QList<int>{4, 0, 9}));

    ASSERT_TRUE(store->recordAnswer(regd, QStringLiteral("Q1"), true));
    ASSERT_TRUE(store->recordAnswer(regd, QStringLiteral("Q1"), false));
    ASSERT_TRUE(store->recordAnswer(other, QStringLiteral("Q1"), true));
    EXPECT_EQ(store->figures(regd, QStringLiteral("Q1")), (QuestionFigures{2, 1}));
    EXPECT_EQ(store->allFigures(other).value(QStringLiteral("Q1")), (QuestionFigures{1, 1}));

    ASSERT_TRUE(store->clearHallOfFame(regd));
    EXPECT_TRUE(store->bestTen(regd).isEmpty());
    EXPECT_EQ(store->bestTen(other).size(), 1);
    EXPECT_EQ(store->figures(regd, QStringLiteral("Q1")).asked, 2);
    EXPECT_TRUE(store->takeMessages().isEmpty());
}

// Names, cabinets, questions and file names with quotes and letters beyond ASCII are stored
// and read back unchanged; text that looks like SQL is only text.
TEST_P(StoreTest, TextRoundTrips) {
    auto store = open(QStringLiteral("Café \"Zoë's\" №2"));
    const QuestionSet set = setNamed(QStringLiteral("O'Brien \"Ω\".QST"));
    const QStringList players{QStringLiteral("O'Brien"), QStringLiteral("Zoë \"Z\""),
                              QStringLiteral("Łódź 日本"), QStringLiteral("x');DROP--")};
    QList<PlayerResult> results;
    for (int i = 0; i < players.size(); ++i)
        results.append({players[i], 40 - i, 3});
    ASSERT_TRUE(store->recordGame(set, results));
    const QString question = QStringLiteral("Who said \"it's 100%\"? — ½ ∑ 'x'");
    ASSERT_TRUE(store->recordAnswer(set, question, true));

    auto again = open();
    const QList<ScoreEntry> best = again->bestTen(set);
    EXPECT_EQ(names(best), players);
    EXPECT_EQ(best.value(0).cabinet, QStringLiteral("Café \"Zoë's\" №2"));
    EXPECT_EQ(again->allFigures(set).keys(), QStringList{question});
}

// A game stored twice under its id counts once: its results and its answers.
TEST_P(StoreTest, GameStoredOnce) {
    auto store = open();
    const QuestionSet set = setNamed(QStringLiteral("REGD.QST"));
    const GameRecord g = game(set, QStringLiteral("Bar-2"), {{QStringLiteral("Ann"), 9, 3}},
                              {{QStringLiteral("Q1"), true}, {QStringLiteral("Q2"), false}});
    ASSERT_TRUE(store->storeGame(g));
    ASSERT_TRUE(store->storeGame(g));
    const QList<ScoreEntry> best = store->bestTen(set);
    ASSERT_EQ(best.size(), 1);
    EXPECT_EQ(best[0].gameId, g.id);
    EXPECT_EQ(best[0].cabinet, QStringLiteral("Bar-2"));
    EXPECT_EQ(store->figures(set, QStringLiteral("Q1")), (QuestionFigures{1, 1}));
    EXPECT_EQ(store->figures(set, QStringLiteral("Q2")), (QuestionFigures{1, 0}));
}

// Tables of the first version (a list of sets, two tables per set) are upgraded in place
// when the store opens: the entries keep their order and date, the figures their counts.
TEST_P(StoreTest, FirstVersionUpgraded) {
    const QString blob = GetParam() == Kind::File ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    const QuestionSet set = setNamed(QStringLiteral("OLD.QST"));
    ASSERT_TRUE(execAt(
        location,
        QStringLiteral(
            "CREATE TABLE question_sets (id INTEGER PRIMARY KEY, file_name TEXT NOT NULL, "
            "header %1 NOT NULL, UNIQUE (file_name, header));"
            "CREATE TABLE scores_1 (id INTEGER PRIMARY KEY, name TEXT NOT NULL, score INTEGER "
            "NOT NULL, questions INTEGER NOT NULL, entered TEXT NOT NULL);"
            "CREATE TABLE questions_1 (question TEXT PRIMARY KEY, asked INTEGER NOT NULL, "
            "answered_right INTEGER NOT NULL);"
            "INSERT INTO scores_1 VALUES (1, 'Old', 30, 5, '2025-01-02T03:04:05.000Z');"
            "INSERT INTO scores_1 VALUES (2, 'Older', 30, 4, '2025-01-01T00:00:00.000Z');"
            "INSERT INTO questions_1 VALUES ('Q', 7, 3)")
            .arg(blob)));
    {
        // The header goes in through a bound value, as the first version wrote it.
        Connection c(location);
        QSqlQuery q(c.db());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO question_sets VALUES (1, ?, ?)")));
        q.addBindValue(set.fileName());
        q.addBindValue(set.header());
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    auto store = open();
    ASSERT_TRUE(store->isAvailable()) << store->takeMessages().join(' ').toStdString();
    const QList<ScoreEntry> best = store->bestTen(set);
    EXPECT_EQ(names(best), (QStringList{"Old", "Older"}));
    EXPECT_EQ(best.value(0).date, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // They were made where they were kept.
    EXPECT_EQ(best.value(0).cabinet, QSysInfo::machineHostName());
    EXPECT_EQ(store->figures(set, QStringLiteral("Q")), (QuestionFigures{7, 3}));
    EXPECT_EQ(valueAt(location, QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(),
              ScoreStore::SchemaVersion);
    // A game after the upgrade ranks among the old entries.
    ASSERT_TRUE(store->recordGame(set, {{QStringLiteral("New"), 31, 5}}));
    EXPECT_EQ(names(store->bestTen(set)), (QStringList{"New", "Old", "Older"}));
}

// Tables of a newer version are left alone with a clear message: a file gives way to a
// store in memory for the session, a server is not used.
TEST_P(StoreTest, NewerVersionRefused) {
    const QuestionSet set = setNamed(QStringLiteral("REGD.QST"));
    {
        auto store = open();
        ASSERT_TRUE(store->recordGame(set, {{QStringLiteral("Ann"), 5, 1}}));
    }
    ASSERT_TRUE(execAt(location, QStringLiteral("UPDATE schema_version SET version = 99")));
    auto store = open();
    const QString message = store->takeMessages().join(' ');
    EXPECT_TRUE(message.contains(QStringLiteral("version 99, newer than this program knows")))
        << message.toStdString();
    EXPECT_FALSE(store->isLasting());
    EXPECT_EQ(store->isAvailable(), GetParam() == Kind::File);
    EXPECT_EQ(valueAt(location, QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, StoreTest, ::testing::Values(Kind::File, Kind::Server),
                         [](const auto& info) {
                             return info.param == Kind::File ? "File" : "Server";
                         });

// A cabinet of a venue: its own file with the outbox, the server of the test.
class VenueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server().error().isEmpty()) << server().error().toStdString();
        ASSERT_TRUE(server().start()) << server().error().toStdString();
        database = server().createDatabase();
        ASSERT_FALSE(database.isEmpty()) << server().error().toStdString();
    }
    void TearDown() override { server().start(); }
    std::unique_ptr<ScoreStore> cabinet(const QString& name, const QString& address = {}) {
        auto store = std::make_unique<ScoreStore>(dir.path() + QLatin1Char('/') + name +
                                                  QStringLiteral(".sqlite"));
        store->setCabinet(name);
        store->useVenue(address.isEmpty() ? server().address(database) : address);
        return store;
    }
    QVariant onServer(const QString& sql) { return valueAt(server().address(database), sql); }

    TempDir dir;
    QString database;
    const QuestionSet regd = setNamed(QStringLiteral("REGD.QST"));
};

// Two cabinets storing games at the same moment lose none and double none, and each sees
// the other's in the venue's hall of fame.
TEST_F(VenueTest, TwoCabinetsAtOnce) {
    constexpr int Games = 60;
    const auto play = [&](const QString& name, int base) {
        ScoreStore store(server().address(database));
        for (int i = 0; i < Games; ++i)
            EXPECT_TRUE(store.storeGame(game(regd, name, {{name, base + i, 3}},
                                             {{QStringLiteral("Q"), i % 2 == 0}})))
                << store.takeMessages().join(' ').toStdString();
    };
    std::thread first(play, QStringLiteral("Bar-1"), 0);
    std::thread second(play, QStringLiteral("Bar-2"), 1000);
    first.join();
    second.join();
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 2 * Games);

    auto one = cabinet(QStringLiteral("Bar-1"));
    auto two = cabinet(QStringLiteral("Bar-2"));
    one->recordGame(regd, {{QStringLiteral("Top"), 5000, 3}});
    one->venue()->runRound();
    two->bestTen(regd); // asks for the hall
    two->venue()->runRound();
    const QList<ScoreEntry> seen = two->bestTen(regd);
    ASSERT_EQ(seen.size(), 10);
    EXPECT_EQ(seen[0].name, QStringLiteral("Top"));
    EXPECT_EQ(seen[0].cabinet, QStringLiteral("Bar-1"));
    EXPECT_EQ(seen[1].cabinet, QStringLiteral("Bar-2"));
    const QVariant asked = valueAt(server().address(database),
                                   QStringLiteral("SELECT asked FROM question_figures"));
    EXPECT_EQ(asked.toInt(), 2 * Games);
}

// The server stopped in the middle of a game: the cabinet plays on, shows the game at once
// with the offline mark, and sends it once when the server is back.
TEST_F(VenueTest, ServerStoppedMidGame) {
    auto store = cabinet(QStringLiteral("Bar-1"));
    ASSERT_TRUE(store->recordAnswer(regd, QStringLiteral("Q1"), true));
    store->venue()->runRound();
    EXPECT_FALSE(store->isOffline());
    ASSERT_TRUE(server().stop());

    ASSERT_TRUE(store->recordAnswer(regd, QStringLiteral("Q2"), false));
    ASSERT_TRUE(store->recordGame(regd, {{QStringLiteral("Ann"), 12, 2}}));
    store->venue()->runRound();
    EXPECT_TRUE(store->isOffline());
    EXPECT_EQ(names(store->bestTen(regd)), QStringList{"Ann"});
    EXPECT_EQ(store->outbox().size(), 1);

    ASSERT_TRUE(server().start());
    store->venue()->runRound();
    store->venue()->runRound();
    EXPECT_FALSE(store->isOffline());
    EXPECT_TRUE(store->outbox(true).isEmpty());
    EXPECT_EQ(names(store->bestTen(regd)), QStringList{"Ann"});
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    EXPECT_EQ(onServer(QStringLiteral("SELECT SUM(asked) FROM question_figures")).toInt(), 2);
    EXPECT_EQ(onServer(QStringLiteral("SELECT cabinet FROM games")).toString(),
              QStringLiteral("Bar-1"));
    // The outage was told once; an outage later in the session only shows the mark.
    EXPECT_EQ(store->takeMessages().size(), 1);
}

// A server that goes away after the cabinet reached it leaves the round no error text of its
// own: the message names the server as not answering, whether the round was reading the
// venue's hall or sending a game, never an empty reason.
TEST_F(VenueTest, ServerGoneAfterConnectingIsNamed) {
    const struct {
        bool gameWaiting;
        QString said;
    } cases[] = {{false, QStringLiteral("could not be read (the server did not answer)")},
                 {true, QStringLiteral("could not be written (")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        ASSERT_TRUE(server().start());
        auto store = cabinet(QStringLiteral("Bar-1"));
        store->bestTen(regd); // asks for the hall
        store->venue()->runRound();
        ASSERT_FALSE(store->isOffline());
        ASSERT_TRUE(server().stop());
        if (c.gameWaiting) {
            ASSERT_TRUE(store->recordGame(regd, {{QStringLiteral("Ann"), 12, 2}}));
        }
        store->venue()->runRound();
        EXPECT_TRUE(store->isOffline());
        const QString message = store->takeMessages().join(' ');
        EXPECT_TRUE(message.contains(c.said)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("()")) || message.contains(QStringLiteral(": )")))
            << message.toStdString();
        store.reset();
        QFile::remove(dir.path() + QStringLiteral("/Bar-1.sqlite"));
    }
}

// The game's side of a cabinet plays on while the server is down: its game shows at once
// with the offline mark. The link tries again each time the game's clock reaches the next
// round, not a millisecond before; the game is then sent once, and later rounds bring in
// what other cabinets stored.
TEST_F(VenueTest, KeeperRetriesOnTheGamesClock) {
    ASSERT_TRUE(server().stop());
    ManualClock clock;
    ScoreKeeper keeper(dir.path() + QStringLiteral("/Bar-1.sqlite"));
    keeper.setCabinet(QStringLiteral("Bar-1"));
    ASSERT_TRUE(keeper.useVenue(server().address(database), &clock));
    keeper.recordAnswer(regd, QStringLiteral("Q1"), true);
    keeper.recordGame(regd, {{QStringLiteral("Ann"), 12, 1}});
    keeper.sync();
    EXPECT_TRUE(keeper.isOffline());
    EXPECT_EQ(names(keeper.bestTen(regd).value_or(QList<ScoreEntry>())), QStringList{"Ann"});
    EXPECT_EQ(keeper.takeMessages().size(), 1);

    ASSERT_TRUE(server().start());
    clock.advance(VenueLink::RoundIntervalMs - 1);
    keeper.sync();
    EXPECT_TRUE(keeper.isOffline()) << "no round before its time";
    clock.advance(1);
    keeper.sync();
    EXPECT_FALSE(keeper.isOffline());
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    EXPECT_EQ(onServer(QStringLiteral("SELECT SUM(asked) FROM question_figures")).toInt(), 1);

    ASSERT_TRUE(ScoreStore(server().address(database))
                    .storeGame(game(regd, QStringLiteral("Bar-2"), {{QStringLiteral("Bob"), 30, 2}})));
    clock.advance(VenueLink::RoundIntervalMs);
    keeper.sync();
    const QList<ScoreEntry> seen = keeper.bestTen(regd).value_or(QList<ScoreEntry>());
    EXPECT_EQ(names(seen), (QStringList{"Bob", "Ann"}));
    EXPECT_EQ(seen.value(1).cabinet, QStringLiteral("Bar-1"));
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 2);
    EXPECT_TRUE(keeper.takeMessages().isEmpty());
}

// Whether a statement sent to the test server waits unread at it (the server frozen).
bool statementWaitsAtServer() {
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    if (!tcp.open(QIODevice::ReadOnly)) return false;
    const QByteArray local =
        "0100007F:" + QByteArray::number(server().port(), 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : tcp.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl, local address, remote address, state (01: established), tx:rx queues.
        if (fields.size() > 4 && fields[1] == local && fields[3] == "01" &&
            fields[4].split(':').value(1).toLongLong(nullptr, 16) > 0)
            return true;
    }
    return false;
}

// A server that stops answering in the middle of a round (frozen where it is) does not hold
// the closing of the game: the round is left running until the server answers again, the
// game it was sending stays in the outbox, and the next start sends it once.
TEST_F(VenueTest, ClosingLeavesARoundStuckOnTheServer) {
    const QString file = dir.path() + QStringLiteral("/Bar-1.sqlite");
    {
        ScoreKeeper keeper(file);
        ASSERT_TRUE(keeper.useVenue(server().address(database)));
        keeper.watch(regd);
        keeper.sync();
        ASSERT_FALSE(keeper.isOffline());
        ASSERT_TRUE(server().freeze(true));
        keeper.recordGame(regd, {{QStringLiteral("Ann"), 12, 1}});
        QElapsedTimer guard;
        guard.start();
        while (!statementWaitsAtServer() && guard.elapsed() < 10000)
            QThread::yieldCurrentThread();
        ASSERT_TRUE(statementWaitsAtServer()) << "the round never reached the server";
    }
    EXPECT_FALSE(VenueLink::waitForStrandedRounds()) << "the round is still held";
    ASSERT_TRUE(server().freeze(false));
    EXPECT_TRUE(VenueLink::waitForStrandedRounds(20000)) << "the round ends with the server back";
    ScoreKeeper keeper(file);
    ASSERT_TRUE(keeper.useVenue(server().address(database)));
    keeper.watch(regd);
    keeper.sync();
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    EXPECT_EQ(names(keeper.bestTen(regd).value_or(QList<ScoreEntry>())), QStringList{"Ann"});
}

// A cabinet killed while its games wait in the outbox sends every one of them at its next
// start: the server ends with exactly what the cabinet's file kept.
TEST_F(VenueTest, KilledWithGamesInOutbox) {
    ASSERT_TRUE(server().stop());
    const QString file = dir.path() + QStringLiteral("/Bar-1.sqlite");
    QProcess writer;
    writer.start(QStringLiteral(TRIVORA_SCORES_WRITER), {file, server().address(database)});
    ASSERT_TRUE(writer.waitForStarted());
    int reported = 0;
    while (reported < 40) {
        if (!writer.canReadLine()) {
            ASSERT_TRUE(writer.waitForReadyRead()) << writer.readAllStandardError().toStdString();
            continue;
        }
        reported = writer.readLine().trimmed().toInt();
    }
    writer.kill();
    writer.waitForFinished();
    ASSERT_TRUE(server().start());

    const int kept = valueAt(file, QStringLiteral("SELECT COUNT(*) FROM scores")).toInt();
    const int asked = valueAt(file, QStringLiteral("SELECT asked FROM question_figures")).toInt();
    EXPECT_GE(kept, reported);
    auto store = cabinet(QStringLiteral("Bar-1"));
    store->venue()->runRound();
    EXPECT_TRUE(store->outbox(true).isEmpty());
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), kept);
    EXPECT_EQ(onServer(QStringLiteral("SELECT asked FROM question_figures")).toInt(), asked);
}

// A server that cannot be used at start-up leaves a clear message and the cabinet plays on
// with its own hall; the password comes from the password file only.
TEST_F(VenueTest, StartUpFailures) {
    TempDir home;
    const QString passFile = home.path() + QStringLiteral("/pgpass");
    const auto writePassword = [&](const char* password) {
        QFile f(passFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("127.0.0.1:%1:*:guarded:%2\n")
                    .arg(server().port())
                    .arg(QLatin1String(password))
                    .toUtf8());
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    qputenv("PGPASSFILE", passFile.toLocal8Bit());
    ASSERT_TRUE(server().run(database, QStringLiteral("GRANT ALL ON SCHEMA public TO guarded")));
    const QString guarded = server().address(database, QStringLiteral("guarded"));
    const struct {
        const char* password;
        QString address;
        bool available;
        QString said;
    } cases[] = {
        {"s3cret", guarded, true, QString()},
        {"wrong", guarded, false, QStringLiteral("password authentication failed")},
        {"s3cret",
         QStringLiteral("postgresql://trivora@127.0.0.1:%1/x").arg(PostgresServer::freePort()),
         false, QStringLiteral("Connection refused")},
        {"s3cret",
         QStringLiteral("postgresql://guarded:s3cret@127.0.0.1:%1/%2")
             .arg(server().port())
             .arg(database),
         false, QStringLiteral("put it in the password file")},
        {"s3cret", guarded + QStringLiteral("?options=-cwork_mem=1"), false,
         QStringLiteral("setting \"options\" that is not taken")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString() + " " + c.password);
        writePassword(c.password);
        ScoreStore direct(c.address);
        const QString message = direct.takeMessages().join(' ');
        EXPECT_EQ(direct.isAvailable(), c.available) << message.toStdString();
        EXPECT_TRUE(message.contains(c.said)) << message.toStdString();
        if (c.available) continue;

        auto store = cabinet(QStringLiteral("Bar-1"), c.address);
        EXPECT_TRUE(store->recordGame(regd, {{QStringLiteral("Ann"), 7, 1}}));
        store->venue()->runRound();
        EXPECT_TRUE(store->isOffline());
        EXPECT_EQ(names(store->bestTen(regd)).value(0), QStringLiteral("Ann"));
        EXPECT_TRUE(store->takeMessages().join(' ').contains(c.said));
        store.reset();
        QFile::remove(dir.path() + QStringLiteral("/Bar-1.sqlite"));
    }
    qunsetenv("PGPASSFILE");
}

// A report opens the venue's server without changing it: an empty database gets no
// tables, and the figures of one the game made are read as they are.
TEST_F(VenueTest, ReportOnlyReads) {
    const QString address = server().address(database);
    const auto reader = [&] {
        return std::make_unique<ScoreStore>(address, QString(), nullptr,
                                            ScoreStore::Recovery::LeaveAlone);
    };
    EXPECT_FALSE(reader()->isAvailable());
    EXPECT_EQ(onServer(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = "
                                      "'public'"))
                  .toInt(),
              0);
    ScoreStore(address).recordAnswer(regd, QStringLiteral("Q"), true);
    auto report = reader();
    ASSERT_TRUE(report->isAvailable()) << report->takeMessages().join(' ').toStdString();
    EXPECT_EQ(report->figures(regd, QStringLiteral("Q")), (QuestionFigures{1, 1}));
}

} // namespace
