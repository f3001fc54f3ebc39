/*
 * Compares changed versions of one scene with the scene as it stands. The unchanged game supplies
 * the facts (scene number, target, throw count) and the share of its stored line; every try is
 * then judged against those same facts. Each try starts from the scene file on disk, so tries
 * don't build on each other, and gets its own numbered folder of assets. The real scene file and
 * stored line are written only after the last try, and only when the best share beats the one
 * measured first.
 */
#include "SceneTuner.hpp"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "SceneEdit.hpp"

namespace varnok::solve {

namespace {

// Scene 3 gives "03-"; the dash ends the number, so "10-" does not match a name that starts with
// "100-".
std::string tunedScenePrefix(int scene) {
  std::ostringstream name;
  name << std::setw(2) << std::setfill('0') << scene << '-';
  return name.str();
}

std::filesystem::path sceneFileOf(const std::filesystem::path& assets, int scene) {
  for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes"))
    if (entry.path().filename().string().rfind(tunedScenePrefix(scene), 0) == 0)
      return entry.path();
  throw std::runtime_error("no file of scene " + std::to_string(scene) + " in " +
                           (assets / "scenes").string());
}

std::filesystem::path storedLineOf(const std::filesystem::path& lines, int scene) {
  return lines / ("scene-" + tunedScenePrefix(scene).substr(0, 2) + ".script");
}

// A file that can't be opened reads as empty text, so a scene with no stored line yet simply has
// no throws.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A copy of the assets in which only the scene file is a file of its own; the rest are links.
void linkAssets(const std::filesystem::path& from, const std::filesystem::path& to,
                const std::filesystem::path& sceneFile, const std::string& sceneText) {
  std::filesystem::create_directories(to / "scenes");
  // Link targets are made absolute because a relative one would be resolved from the link's own
  // folder, not from the working directory.
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.path().filename() != "scenes")
      std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                to / entry.path().filename());
  for (const auto& entry : std::filesystem::directory_iterator(from / "scenes"))
    if (entry.path().filename() != sceneFile.filename())
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                      to / "scenes" / entry.path().filename());
  // The loop above left this name out; with a link in its place, this write would go through to
  // the real scene file.
  std::ofstream(to / "scenes" / sceneFile.filename()) << sceneText;
}

// Without a line the try was not won, and its share stays 0.
struct TryResult {
  std::optional<std::vector<Throw>> line;
  double share = 0;
};

TryResult solveAndMeasure(const TuneOptions& o, const GameProcess& game, const GameFacts& facts) {
  ThrowSearch search(game, o.address, o.search);
  TryResult r;
  std::optional<std::vector<Throw>> line = search.solve(facts);
  if (!line) return r;
  // The spare throws go in before the replay, so the line that is checked, measured and perhaps
  // stored is one and the same.
  line = SolutionScript::withSpareThrows(*line, facts.shootCount);
  Outcome end = search.replay(*line);
  if (!end.ran || !end.gameOver || end.score < facts.target) return r;
  r.line = line;
  r.share = ToleranceMeasure(game, o.tolerance)
                .winShare(o.address, *line, facts.target, NoiseModel{o.sigma});
  return r;
}

std::string asPercent(double share) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(0) << share * 100 << " %";
  return out.str();
}

}  // namespace

int tuneScene(const TuneOptions& o) {
  const GameProcess real(o.executable, {"--assets", o.assetsDir.string()});
  std::optional<GameFacts> facts = ThrowSearch(real, o.address, o.search).facts();
  if (!facts) return 1;
  const std::filesystem::path sceneFile = sceneFileOf(o.assetsDir, facts->scene);
  // No stored throws count as a share of 0, so a try that wins at all beats it.
  const std::vector<Throw> stored =
      SolutionScript::parseThrows(fileText(storedLineOf(o.linesDir, facts->scene)));
  const double before = stored.empty()
                            ? 0
                            : ToleranceMeasure(real, o.tolerance)
                                  .winShare(o.address, stored, facts->target, NoiseModel{o.sigma});
  std::cout << "scene " << facts->scene << " as it stands: " << asPercent(before) << " at σ "
            << o.sigma << '\n';

  // The process id keeps two tunings of the same scene, running at once, out of each other's
  // folders.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() /
      ("varnok-tune-" + std::to_string(facts->scene) + "-" + std::to_string(::getpid()));
  int failed = 0;
  std::optional<size_t> best;
  TryResult bestResult;
  std::string bestText;
  for (size_t i = 0; i < o.tries.size(); ++i) {
    // The text is kept beside the parsed scene because sceneText takes the layout of its lists
    // from it.
    const std::string original = fileText(sceneFile);
    SceneJson scene = SceneJson::parse(original);
    try {
      for (const SceneEdit& edit : parseSceneEdits(o.tries[i])) applySceneEdit(scene, edit);
    } catch (const std::exception& e) {
      // A bad edit costs only its own try; the rest still run, and the exit code tells of it at
      // the end.
      std::cout << "try " << i + 1 << " (" << o.tries[i] << "): " << e.what() << '\n';
      ++failed;
      continue;
    }
    const std::string text = sceneText(scene, original);
    const std::filesystem::path assets = work / std::to_string(i + 1);
    linkAssets(o.assetsDir, assets, sceneFile, text);
    const TryResult r =
        solveAndMeasure(o, GameProcess(o.executable, {"--assets", assets.string()}), *facts);
    std::cout << "try " << i + 1 << " (" << o.tries[i]
              << "): " << (r.line ? asPercent(r.share) : "NOT WON") << '\n';
    // Only a strictly higher share replaces the best, so of two equal tries the earlier stays.
    if (r.line && (!best || r.share > bestResult.share)) {
      best = i;
      bestResult = r;
      bestText = text;
    }
  }
  // Removing the folders deletes the links in them, not the assets they point to.
  std::filesystem::remove_all(work);
  if (o.keep && best && bestResult.share > before) {
    // Scene and line are replaced together, since the line was found on exactly this scene text.
    std::ofstream(sceneFile) << bestText;
    std::ostringstream note;
    note << "seed " << o.search.seed << ", tuned: " << o.tries[*best];
    std::ofstream(storedLineOf(o.linesDir, facts->scene))
        << SolutionScript::stored(o.address, facts->scene, *bestResult.line, note.str());
    std::cout << "kept try " << *best + 1 << ": " << sceneFile.string() << " and its line\n";
  } else if (o.keep) {
    std::cout << "nothing kept: no try wins more often than the scene as it stands\n";
  }
  // A try that was solved but "NOT WON" does not count as failed.
  return failed == 0 ? 0 : 1;
}

}  // namespace varnok::solve
