/*
 * Builds multi-row insert statements as text and sends them over one MySQL connection. Dates
 * travel as day counts and amounts as whole cents until they become SQL text. An Inserter gathers
 * a row through row(), the value calls and end(), quotes text through its Db, and hands the
 * statement to Db::exec, which ends the program on an error.
 */
#pragma once

// The generated history's draws and its writing: a seeded generator of our
// own (the rows do not depend on the standard library's distributions), the
// dates and amounts as the server reads them, and multi-row inserts.
#include <mysql.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace GeneratedRows {

// A 64-bit xorshift: the same seed and the same order of calls repeat the same values. A zero
// state would stay zero, so the + 1 lets seed 0 start at 1. below(n) needs n above 0; between()
// includes both ends, so between(6, 20) is 6 + below(15).
struct Random
{
    std::uint64_t s;
    explicit Random(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    int between(int a, int b) { return a + below(b - a + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, size_t N> const T &pick(const T (&a)[N]) { return a[below(int(N))]; }
};

inline std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Days since 1970-01-01 to 'YYYY-MM-DD'.
inline std::string dateText(int days)
{
    // Civil from days (Howard Hinnant's algorithm).
    int z = days + 719468;
    // Days now count from 0000-03-01, which puts the leap day last in its year. Day 0 gives era 4,
    // yoe 369, doy 306 and mp 10: January 1, with the year moved from 1969 to 1970.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int y = int(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    return std::to_string(y) + "-" + twoDigits(int(m)) + "-" + twoDigits(int(d));
}

inline int daysFrom(int y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int(doe) - 719468;
}

inline std::string money(long cents)
{
    std::string s = std::to_string(cents / 100) + "." + twoDigits(int(cents % 100));
    return s;
}

class Db
{
public:
    MYSQL *m = nullptr;
    void exec(const std::string &sql)
    {
        if (mysql_real_query(m, sql.data(), (unsigned long)sql.size()) != 0) {
            std::fprintf(stderr, "generate: %s\n", mysql_error(m));
            std::exit(1);
        }
    }
    std::string quote(const std::string &text)
    {
        // Room for all bytes escaped (twice the size), the terminator and the opening quote; the
        // resize then drops the terminator.
        std::string out(text.size() * 2 + 3, '\0');
        out[0] = '\'';
        unsigned long n =
            mysql_real_escape_string(m, &out[1], text.data(), (unsigned long)text.size());
        out.resize(n + 1);
        out += '\'';
        return out;
    }
};

// Multi-row inserts of about a megabyte each.
class Inserter
{
public:
    // m_head is declared before m_table, so it reads `table` before the move empties it.
    Inserter(Db &db, std::string table, std::string columns)
        : m_db(db), m_head("insert into " + table + " (" + columns + ") values "),
          m_table(std::move(table))
    {
    }
    ~Inserter() { flush(); }
    // The size is tested before a row begins, so a statement is not cut inside one and may pass 1
    // MiB by its last row.
    Inserter &row()
    {
        if (m_sql.size() > (1 << 20))
            flush();
        m_sql += m_sql.empty() ? m_head + "(" : ",(";
        m_first = true;
        ++m_rows;
        return *this;
    }
    Inserter &raw(const std::string &v)
    {
        if (!m_first)
            m_sql += ',';
        m_first = false;
        m_sql += v;
        return *this;
    }
    Inserter &text(const std::string &v) { return raw(m_db.quote(v)); }
    Inserter &num(long v) { return raw(std::to_string(v)); }
    Inserter &null() { return raw("NULL"); }
    Inserter &date(int days) { return raw("'" + dateText(days) + "'"); }
    void end() { m_sql += ')'; }
    void flush()
    {
        if (!m_sql.empty())
            m_db.exec(m_sql);
        m_sql.clear();
    }
    long rows() const { return m_rows; }
    const std::string &table() const { return m_table; }

private:
    Db &m_db;
    std::string m_head, m_table, m_sql;
    bool m_first = true;
    long m_rows = 0;
};

} // namespace GeneratedRows
