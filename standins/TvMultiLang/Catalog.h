#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tvmultilang {

// English texts and their translations in one language, read from a catalog file:
// UTF-8, one "English<TAB>translation" pair a line, "\t", "\n" and "\\" standing for a
// tab, a line end and a backslash; empty lines and lines starting with "#" ignored.
class Catalog {
 public:
  // The catalog for the current language, read from beside the library at first use; an
  // empty one (every text stays English) when there is none.
  static const Catalog& Current();

  // Reads a catalog file; lines without a tab are reported and skipped.
  static Catalog FromFile(const std::wstring& path);
  static Catalog FromText(const std::string& utf8, const std::wstring& source);

  // The translation, or nothing for a text the catalog does not know.
  const std::wstring* Find(std::wstring_view english) const;
  std::size_t Size() const { return FTexts.size(); }

 private:
  std::map<std::wstring, std::wstring, std::less<>> FTexts;
};

}  // namespace tvmultilang
