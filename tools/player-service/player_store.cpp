/*
 * Keeps players and their best value per leaderboard in an SQLite database. open must succeed
 * before the other calls, as it makes the connection and the tables. Each operation locks mutex_,
 * builds a Statement, binds its values and steps it, so one connection serves several threads in
 * turn. Failures come back as false, an empty optional, an empty list or -1, not as exceptions.
 * Ranks are not stored: ranked works them out from the records on each query.
 */
#include "player_store.h"

namespace {

/// The avatar columns, "hair_part, hair_color, body_part, ...", in the avatar's order.
std::string avatarColumns(const char* prefix = "") {
    // The prefix goes before each name: "p." gives "p.hair_part, p.hair_color, ...".
    // Statement::avatar and bindAvatar rely on this order of part before color, member by member.
    std::string columns;
    for (const char* member : kAvatarMembers) {
        for (const char* half : {"_part", "_color"}) {
            if (!columns.empty()) {
                columns += ", ";
            }
            columns += std::string(prefix) + member + half;
        }
    }
    return columns;
}

}  // namespace

/// A prepared statement that finalizes itself; every value is bound, never spliced into SQL.
class PlayerStore::Statement {
  public:
    // A failed prepare leaves stmt_ null; bind then does nothing and row and run return false, so
    // callers can chain the binds and test only the last step.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int index, std::int64_t value) {
        if (stmt_) {
            sqlite3_bind_int64(stmt_, index, value);
        }
        return *this;
    }
    Statement& bind(int index, const std::string& text) {
        if (stmt_) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the text passed in need not
            // outlive the call.
            sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    // Fills 16 parameters from `first` on. With first = 3, member 0 takes 3 and 4 and member 7
    // takes 17 and 18.
    Statement& bindAvatar(int first, const PlayerAvatar& avatar) {
        for (int i = 0; i < kAvatarPartCount; ++i) {
            bind(first + 2 * i, avatar[i].part);
            bind(first + 2 * i + 1, avatar[i].color);
        }
        return *this;
    }
    /// Steps once: true while a row is available.
    bool row() { return stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_ROW; }
    /// Steps to completion: true on success.
    bool run() { return stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_DONE; }
    // The column readers are meant for use after row() has returned true; they do not test stmt_
    // themselves.
    int integer(int column) const { return sqlite3_column_int(stmt_, column); }
    std::string text(int column) const {
        const auto* t = sqlite3_column_text(stmt_, column);
        // A NULL column yields a null pointer, from which a string cannot be made. The text is
        // copied because SQLite's pointer lasts only until the next step.
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    PlayerAvatar avatar(int first) const {
        PlayerAvatar a;
        for (int i = 0; i < kAvatarPartCount; ++i) {
            a[i].part = integer(first + 2 * i);
            a[i].color = integer(first + 2 * i + 1);
        }
        return a;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

PlayerStore::~PlayerStore() {
    sqlite3_close(db_);
}

// Takes no lock: open and submitValues call it while they hold mutex_, and locking it again would
// deadlock.
bool PlayerStore::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PlayerStore::open(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // Waits up to two seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    std::string avatarDefinition;
    // The column names come from kAvatarMembers, as in avatarColumns. IF NOT EXISTS leaves a table
    // that is already there as it is, so a changed member list does not reach an existing
    // database.
    for (const char* member : kAvatarMembers) {
        avatarDefinition += std::string(", ") + member + "_part INTEGER NOT NULL, " + member +
                            "_color INTEGER NOT NULL";
    }
    const std::string schema =
        "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "nick_name TEXT NOT NULL, country TEXT NOT NULL, confirmed INTEGER NOT NULL DEFAULT 0, "
        "last_ping INTEGER" +
        avatarDefinition +
        ");"
        // `reached` orders equal values: whoever reached the value first ranks higher.
        "CREATE TABLE IF NOT EXISTS records (player_id INTEGER NOT NULL REFERENCES players(id), "
        "leaderboard_id INTEGER NOT NULL, value INTEGER NOT NULL, reached INTEGER NOT NULL, "
        "PRIMARY KEY (player_id, leaderboard_id));"
        "CREATE INDEX IF NOT EXISTS records_by_rank ON records (leaderboard_id, value DESC, "
        "reached);";
    if (!exec(schema.c_str())) {
        error = std::string("cannot create the tables: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::optional<int> PlayerStore::addPlayer(const NewPlayerLook& look) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement insert(db_, "INSERT INTO players (nick_name, country, " + avatarColumns() +
                              ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                              "?14, ?15, ?16, ?17, ?18)");
    // Name and country take parameters 1 and 2 and the avatar 3 to 18. The confirmed column is
    // left to its default of 0.
    insert.bind(1, look.nickName).bind(2, look.country).bindAvatar(3, look.avatar);
    if (!insert.run()) {
        return std::nullopt;
    }
    // The id belongs to the last insert on this connection, so the lock must be held from the
    // insert to here, or another thread's player could be returned.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
    if (id > INT32_MAX) {
        return std::nullopt;  // the game keeps ids in 32 bits
    }
    return static_cast<int>(id);
}

std::optional<StoredPlayer> PlayerStore::findPlayer(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement select(db_, "SELECT id, nick_name, country, confirmed, " + avatarColumns() +
                              " FROM players WHERE id = ?1");
    select.bind(1, id);
    if (!select.row()) {
        return std::nullopt;
    }
    StoredPlayer p;
    p.id = select.integer(0);
    p.nickName = select.text(1);
    p.country = select.text(2);
    p.confirmed = select.integer(3) != 0;
    p.avatar = select.avatar(4);
    return p;
}

int PlayerStore::playerCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement count(db_, "SELECT COUNT(*) FROM players");
    return count.row() ? count.integer(0) : -1;
}

bool PlayerStore::confirmPlayer(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement update(db_, "UPDATE players SET confirmed = 1 WHERE id = ?1");
    // An UPDATE that matches no row still runs to completion, so the count of changed rows is what
    // tells an unknown id. SQLite counts matched rows even when the value stays the same, so
    // confirming twice is true both times.
    return update.bind(1, id).run() && sqlite3_changes(db_) == 1;
}

bool PlayerStore::updateProfile(int id, const std::string& nickName, const PlayerAvatar& avatar) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string assignments = "nick_name = ?1";
    // The numbers run from 2 to 17 for the avatar, which leaves 18 for the id in the WHERE clause;
    // bindAvatar(2, ...) below follows the same numbering.
    int index = 2;
    for (const char* member : kAvatarMembers) {
        assignments += std::string(", ") + member + "_part = ?" + std::to_string(index++);
        assignments += std::string(", ") + member + "_color = ?" + std::to_string(index++);
    }
    Statement update(db_, "UPDATE players SET " + assignments + " WHERE id = ?18");
    update.bind(1, nickName).bindAvatar(2, avatar).bind(18, id);
    return update.run() && sqlite3_changes(db_) == 1;
}

bool PlayerStore::notePing(int id, std::int64_t unixTime) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement update(db_, "UPDATE players SET last_ping = ?1 WHERE id = ?2");
    return update.bind(1, unixTime).bind(2, id).run() && sqlite3_changes(db_) == 1;
}

bool PlayerStore::submitValues(int playerId, const std::vector<BestValue>& values) {
    std::lock_guard<std::mutex> lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so a busy database shows before any value has
    // been written.
    if (!exec("BEGIN IMMEDIATE")) {
        return false;
    }
    bool ok = true;
    for (const BestValue& v : values) {
        // A row changes only when the new value is higher. With 50 stored, another 50 leaves value
        // and reached alone and so keeps the place among equals; 60 replaces both, and reached
        // becomes the highest number so far plus one. A value that is not higher still counts as
        // success.
        Statement upsert(db_,
                         "INSERT INTO records (player_id, leaderboard_id, value, reached) "
                         "VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM records)) "
                         "ON CONFLICT (player_id, leaderboard_id) DO UPDATE SET "
                         "value = excluded.value, reached = excluded.reached "
                         "WHERE excluded.value > records.value");
        // After a failure the remaining values are skipped, as `ok` is tested first.
        ok = ok && upsert.bind(1, playerId).bind(2, v.leaderboardId).bind(3, v.value).run();
    }
    // A rollback that works must still report failure, hence the second test of `ok`.
    return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

std::vector<BestValue> PlayerStore::bestValues(int playerId) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement select(db_,
                     "SELECT leaderboard_id, value FROM records WHERE player_id = ?1 "
                     "ORDER BY leaderboard_id");
    select.bind(1, playerId);
    std::vector<BestValue> values;
    while (select.row()) {
        values.push_back({select.integer(0), select.integer(1)});
    }
    return values;
}

std::vector<RankedEntry> PlayerStore::ranked(int leaderboardId, std::optional<int> playerId,
                                             int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Places are numbered over the whole leaderboard in the inner query and filtered outside it,
    // so a player in seventh place gets 7; with the filter inside, everyone would be first. Equal
    // values go by the lower reached.
    Statement select(db_,
                     "SELECT * FROM (SELECT r.player_id, ROW_NUMBER() OVER "
                     "(ORDER BY r.value DESC, r.reached ASC) AS place, r.value, p.nick_name, "
                     "p.country, " +
                         avatarColumns("p.") +
                         " FROM records r JOIN players p ON p.id = r.player_id "
                         "WHERE r.leaderboard_id = ?1) WHERE ?2 IS NULL OR player_id = ?2 "
                         "ORDER BY place LIMIT ?3");
    select.bind(1, leaderboardId).bind(3, count);
    // A parameter that is not bound is NULL, and `?2 IS NULL` then lets all players through.
    if (playerId) {
        select.bind(2, *playerId);
    }
    std::vector<RankedEntry> entries;
    while (select.row()) {
        RankedEntry e;
        e.playerId = select.integer(0);
        e.rank = select.integer(1);
        e.value = select.integer(2);
        e.nickName = select.text(3);
        e.country = select.text(4);
        e.avatar = select.avatar(5);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<RankedEntry> PlayerStore::topEntries(int leaderboardId, int count) {
    return ranked(leaderboardId, std::nullopt, count);
}

std::optional<RankedEntry> PlayerStore::entryOf(int playerId, int leaderboardId) {
    // Takes no lock here because ranked does. A player has at most one record per leaderboard, so
    // a limit of 1 loses nothing.
    auto entries = ranked(leaderboardId, playerId, 1);
    if (entries.empty()) {
        return std::nullopt;
    }
    return entries.front();
}
