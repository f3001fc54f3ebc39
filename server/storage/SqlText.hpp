// Statement texts, built while compiling: written once with numbered placeholders (?1, ?2, ...),
// the PostgreSQL form ($1, $2, ...) derived from them, and the numbers of named states (a duel's
// state) spliced in from their enums. Nothing here takes run-time text, so no statement can be
// assembled from input: the values of a request are always bound as parameters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace varnok::server::sql {

// SQL text of at most Capacity characters, NUL-terminated.
template <std::size_t Capacity>
struct Text {
  char chars[Capacity + 1]{};
  std::size_t size = 0;

  constexpr const char* c_str() const { return chars; }
  constexpr std::string_view view() const { return {chars, size}; }
  constexpr void append(char c) { chars[size++] = c; }
  constexpr void append(std::string_view s) {
    for (char c : s) append(c);
  }
};

namespace detail {

template <class T>
struct IsText : std::false_type {};
template <class T>
inline constexpr bool isLiteral =
    std::is_array_v<T>&& std::is_same_v<std::remove_extent_t<T>, char>;
template <std::size_t N>
struct IsText<Text<N>> : std::true_type {};

// Room a piece takes: a literal its characters, an enum its decimal number (with a sign).
template <class Piece>
constexpr std::size_t capacityOf() {
  if constexpr (std::is_array_v<Piece>) return std::extent_v<Piece> - 1;
  else if constexpr (std::is_enum_v<Piece>) return 20;
  else return sizeof(Piece::chars) - 1;
}

template <std::size_t N, class Piece>
constexpr void appendPiece(Text<N>& out, const Piece& piece) {
  if constexpr (std::is_array_v<Piece>) {
    out.append(std::string_view(piece, std::extent_v<Piece> - 1));
  } else if constexpr (std::is_enum_v<Piece>) {
    long long value = static_cast<long long>(piece);
    if (value < 0) out.append('-');
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char digits[20]{};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    while (count > 0) out.append(digits[--count]);
  } else {
    out.append(piece.view());
  }
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace detail

// The pieces one after the other: string literals, other Texts, and enum values as numbers.
// A statement (below) is made while compiling, so no run-time text ever becomes SQL.
template <class... Pieces>
requires((detail::isLiteral<Pieces> || std::is_enum_v<Pieces> || detail::IsText<Pieces>::value) &&
         ...) constexpr auto join(const Pieces&... pieces) {
  Text<(detail::capacityOf<Pieces>() + ... + 0)> out;
  (detail::appendPiece(out, pieces), ...);
  return out;
}

// Rewrites each ?N of sql as $N through put(char), leaving text in single quotes (a string
// literal) and double quotes (a quoted identifier) as it is. False when sql is not in the one
// placeholder style: a bare ? or a $ outside quotes, or a quote left open.
template <class Put>
constexpr bool rewritePlaceholders(std::string_view sql, Put&& put) {
  char quote = 0;  // the quote that opened the text being read, or 0 outside quotes
  for (std::size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (quote != 0) {
      if (c == quote) quote = 0;  // a doubled quote closes and opens again: the same text
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '$') {
      return false;
    } else if (c == '?') {
      if (i + 1 == sql.size() || !detail::isDigit(sql[i + 1])) return false;
      c = '$';
    }
    put(c);
  }
  return quote == 0;
}

// The PostgreSQL form of a statement at run time (for tests and tools); nothing when sql is not
// in the one placeholder style.
inline std::optional<std::string> postgresForm(std::string_view sql) {
  std::string out;
  if (!rewritePlaceholders(sql, [&](char c) { out.push_back(c); })) return std::nullopt;
  return out;
}

// One statement in the text each backend takes.
template <std::size_t Capacity>
struct Statement {
  Text<Capacity> sqlite;
  Text<Capacity> postgres;
};

// A statement from its pieces (see join). One whose placeholders are not all ?N does not compile.
template <class... Pieces>
consteval auto statement(const Pieces&... pieces) {
  auto text = join(pieces...);
  Statement<sizeof(text.chars) - 1> s{text, {}};
  if (!rewritePlaceholders(text.view(), [&](char c) { s.postgres.append(c); }))
    throw "a statement's placeholders are ?1, ?2, ... outside quotes, and it has no $";
  return s;
}

// The same statement in the room of a longer one, so that statements of different lengths can
// make one table (one per leaderboard, say).
template <std::size_t To, std::size_t From>
requires(To >= From) consteval Statement<To> widened(const Statement<From>& s) {
  Statement<To> wide;
  wide.sqlite.append(s.sqlite.view());
  wide.postgres.append(s.postgres.view());
  return wide;
}

}  // namespace varnok::server::sql
