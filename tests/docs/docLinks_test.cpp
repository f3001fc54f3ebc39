// Every link of the README files and docs/ to a file of the repository points at one that is
// there: a Markdown link, relative to the page, or a page named in backticks (`docs/ci.md`),
// relative to the page or to the root. Web addresses, links within a page, installed paths
// (`/usr/share/...`) and what a build writes (`build/...`) are not followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace varnok {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> pagesOf(const fs::path& root) {
  std::vector<fs::path> pages = {root / "README.md", root / "server/README.md",
                                 root / "CHANGELOG.md"};
  for (const auto& entry : fs::directory_iterator(root / "docs"))
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  return pages;
}

bool isOutsideLink(const std::string& target) {
  return target.empty() || target[0] == '#' || target.find("://") != std::string::npos ||
         target.rfind("mailto:", 0) == 0;
}

// "page.md:12: docs/missing.md" for each link of one page that names no file.
std::vector<std::string> brokenLinksOf(const fs::path& root, const fs::path& page) {
  static const std::regex kLink(R"(\]\(([^)\s]+)(?:\s+"[^"]*")?\))");
  static const std::regex kNamedPage(R"(`([A-Za-z0-9_./-]+\.md)`)");
  std::vector<std::string> broken;
  std::ifstream in(page);
  std::string line;
  bool inCode = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.rfind("```", 0) == 0) inCode = !inCode;
    if (inCode) continue;
    auto report = [&](const std::string& target) {
      broken.push_back(page.lexically_relative(root).generic_string() + ":" +
                       std::to_string(number) + ": " + target);
    };
    for (std::sregex_iterator m(line.begin(), line.end(), kLink), end; m != end; ++m) {
      std::string target = (*m)[1].str();
      if (isOutsideLink(target)) continue;
      target = target.substr(0, target.find('#'));
      if (!fs::exists(page.parent_path() / target)) report(target);
    }
    for (std::sregex_iterator m(line.begin(), line.end(), kNamedPage), end; m != end; ++m) {
      std::string target = (*m)[1].str();
      if (target[0] == '/' || target.rfind("build/", 0) == 0) continue;
      if (!fs::exists(page.parent_path() / target) && !fs::exists(root / target)) report(target);
    }
  }
  return broken;
}

TEST(DocLinks, EveryLinkToAFileOfTheRepositoryFindsIt) {
  const fs::path root = VARNOK_SOURCE_DIR;
  std::vector<std::string> broken;
  for (const fs::path& page : pagesOf(root)) {
    ASSERT_TRUE(fs::exists(page)) << page;
    for (std::string& link : brokenLinksOf(root, page)) broken.push_back(std::move(link));
  }
  std::string report;
  for (const std::string& link : broken) report += link + "\n";
  EXPECT_TRUE(broken.empty()) << report;
}

}  // namespace
}  // namespace varnok
