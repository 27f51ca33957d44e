#pragma once
// Fixed-width, blank-padded texts and 1-based tables, the two shapes every
// record of the configuration and every toolkit table is built from, and the
// blank-trimming and upper-case helpers that go with blank-padded text.
#include <array>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Without the trailing blanks, the leading ones, or both. Only ' ' counts as a
// blank: the padding of a DOS field, not other white space.
inline std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}
inline std::string TrimLeft(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  return std::string(text.substr(begin));
}
inline std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// n blanks (none for n <= 0), and a text cut or blank-padded to a width of
// cells: what a field or a line of a window shows.
inline std::string Blanks(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }
inline std::string Fit(std::string_view text, int width) {
  std::string cells(text.substr(0, width > 0 ? static_cast<std::size_t>(width) : 0));
  cells.resize(width > 0 ? static_cast<std::size_t>(width) : 0, ' ');
  return cells;
}

// ASCII letters only, as DOS upper-cased names and keys: other bytes (the
// code page's accented letters among them) stay as they are.
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

// A text of exactly N characters: a shorter text is padded with blanks on the
// right, a longer one is cut to N. Any byte may be stored (tags read from the
// radio are taken as they come).
template <std::size_t N>
class FixedText {
 public:
  FixedText() { chars_.fill(' '); }
  FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
  FixedText(const char* text) { assign(text); }       // NOLINT
  FixedText(const std::string& text) { assign(text); }  // NOLINT

  FixedText& operator=(std::string_view text) { assign(text); return *this; }
  FixedText& operator=(const char* text) { assign(text); return *this; }
  FixedText& operator=(const std::string& text) { assign(text); return *this; }

  void assign(std::string_view text) {
    chars_.fill(' ');
    const std::size_t n = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < n; ++i) chars_[i] = text[i];
  }

  static constexpr std::size_t size() { return N; }
  // 0-based character access.
  char& operator[](std::size_t i) { return chars_.at(i); }
  char operator[](std::size_t i) const { return chars_.at(i); }

  // All N characters, trailing blanks included.
  std::string_view view() const { return {chars_.data(), N}; }
  std::string str() const { return std::string(view()); }
  // Without the trailing blanks (what callers print or parse).
  std::string trimmed() const { return TrimRight(view()); }
  bool isBlank() const { return trimmed().empty(); }

  bool operator==(const FixedText&) const = default;
  // Compares as the field would hold the text: "SYS 2" equals "SYS 2   ".
  // A text longer than the field never compares equal.
  friend bool operator==(const FixedText& a, std::string_view b) {
    return b.size() <= N && a == FixedText(b);
  }
  friend bool operator==(const FixedText& a, const char* b) { return a == std::string_view(b); }
  friend bool operator==(const FixedText& a, const std::string& b) { return a == std::string_view(b); }
  friend std::ostream& operator<<(std::ostream& os, const FixedText& t) {
    return os << '"' << t.view() << '"';
  }

 private:
  std::array<char, N> chars_;
};

// A table indexed 1..N as the configuration numbers its slots (system 1..10,
// group slot 1..109, channel 1..20). An index outside the table throws rather
// than touching a neighbouring field; `contains` lets a caller ask first.
template <typename T, std::size_t N>
struct OneBased {
  std::array<T, N> items{};

  static constexpr std::size_t size() { return N; }
  static constexpr bool contains(long i) { return i >= 1 && i <= static_cast<long>(N); }

  T& operator[](long i) { return items.at(Checked(i)); }
  const T& operator[](long i) const { return items.at(Checked(i)); }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  void fill(const T& value) { items.fill(value); }
  static OneBased Filled(const T& value) {
    OneBased table;
    table.fill(value);
    return table;
  }
  bool operator==(const OneBased&) const = default;

 private:
  static std::size_t Checked(long i) {
    if (!contains(i)) throw std::out_of_range("table index " + std::to_string(i));
    return static_cast<std::size_t>(i - 1);
  }
};

}  // namespace platform
