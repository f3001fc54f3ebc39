// How a result row becomes a record, written once for both backends. A row type is described by
// its columns in order, each with its SQL name and the member it fills; the SELECT list and the
// reading both come from that description, so a new column is one line. A backend only hands
// over its result as a RowCursor: SQLite's Query as it is, PostgreSQL's result through PgRows.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "storage/SqlText.hpp"

namespace varnok::server {

// A result read row by row: next() moves to the next row (false after the last); the columns are
// those of the current row, from 0.
template <class Cursor>
concept RowCursor = requires(Cursor& cursor, const Cursor& row, int column) {
  { cursor.next() } -> std::same_as<bool>;
  { row.integer(column) } -> std::same_as<std::int64_t>;
  { row.text(column) } -> std::same_as<std::string>;
  { row.isNull(column) } -> std::same_as<bool>;
};

namespace rows {

template <class Value, RowCursor Cursor>
void assign(Value& to, const Cursor& row, int column) {
  if constexpr (std::is_same_v<Value, std::string>) to = row.text(column);
  else if constexpr (std::is_same_v<Value, bool>) to = row.integer(column) != 0;
  else if constexpr (std::is_enum_v<Value>) to = static_cast<Value>(row.integer(column));
  else to = static_cast<Value>(row.integer(column));
}

// A column that fills the member reached through Path (a member, or a member of a member).
template <auto... Path>
struct Field {
  std::string_view name;
  template <class Record, RowCursor Cursor>
  void read(Record& record, const Cursor& row, int column) const {
    assign((record.*....*Path), row, column);
  }
};

// A column that fills element Index of the array member Array.
template <auto Array, std::size_t Index>
struct Element {
  std::string_view name;
  template <class Record, RowCursor Cursor>
  void read(Record& record, const Cursor& row, int column) const {
    assign((record.*Array)[Index], row, column);
  }
};

template <auto... Path>
constexpr Field<Path...> column(std::string_view name) {
  return {name};
}

template <auto Array, std::size_t Index>
constexpr Element<Array, Index> element(std::string_view name) {
  return {name};
}

template <class Columns>
constexpr int countOf(const Columns&) {
  return static_cast<int>(std::tuple_size_v<Columns>);
}

// Fills record from the columns that start at first; returns the column after them.
template <class Record, class Columns, RowCursor Cursor>
int readColumns(Record& record, const Columns& columns, const Cursor& row, int first) {
  std::apply([&](const auto&... c) { (c.read(record, row, first++), ...); }, columns);
  return first;
}

template <class Columns>
constexpr std::size_t listLength(const Columns& columns, std::size_t prefixLength) {
  std::size_t length = 0;
  std::apply([&](const auto&... c) { ((length += prefixLength + c.name.size() + 2), ...); },
             columns);
  return length - 2;
}

// "p.id, p.uuid, ...": the SELECT list of a description, each name behind prefix (a table alias
// and its dot, or nothing).
template <const auto& Columns, std::size_t PrefixSize>
consteval auto columnList(const char (&prefix)[PrefixSize]) {
  sql::Text<listLength(Columns, PrefixSize - 1)> list;
  bool first = true;
  std::apply(
      [&](const auto&... c) {
        (((first ? void() : list.append(", ")),
          list.append(std::string_view(prefix, PrefixSize - 1)), list.append(c.name),
          first = false),
         ...);
      },
      Columns);
  return list;
}

// The first row read by read(cursor), or nothing when there is none.
template <class Read, RowCursor Cursor>
auto first(Cursor& cursor, Read read) -> std::optional<decltype(read(cursor))> {
  if (!cursor.next()) return std::nullopt;
  return read(cursor);
}

// Every row, read by read(cursor).
template <class Read, RowCursor Cursor>
auto all(Cursor& cursor, Read read) -> std::vector<decltype(read(cursor))> {
  std::vector<decltype(read(cursor))> found;
  while (cursor.next()) found.push_back(read(cursor));
  return found;
}

// Column 0 of the first row as a number, or nothing.
template <RowCursor Cursor>
std::optional<std::int64_t> firstId(Cursor& cursor) {
  if (!cursor.next()) return std::nullopt;
  return cursor.integer(0);
}

// The one number a COUNT(*) returns.
template <RowCursor Cursor>
int count(Cursor& cursor) {
  return cursor.next() ? static_cast<int>(cursor.integer(0)) : 0;
}

}  // namespace rows
}  // namespace varnok::server
