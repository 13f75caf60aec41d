// Checks layout reports of the game's window (silverback --layout-report): no control that
// answers is covered, wholly or in part, by a widget or an ad drawn after it (its own label,
// icon or highlight excepted: what lies under its object), every control that answers lies inside
// the window, no text needs more room than its box gives it, and nothing of a panel's own lies
// outside the panel's box. Prints each fault; exits 1 when there is one.
//   sb_check_layout WIDTH HEIGHT REPORT.json...

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Half a pixel either way is rounding, not overlap.
constexpr double kSlack = 0.5;
constexpr double kTextSlack = 1.0;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

Box BoxOf(const nlohmann::json& rect) {
  return {rect.at(0).get<double>(), rect.at(1).get<double>(), rect.at(2).get<double>(),
          rect.at(3).get<double>()};
}

bool Overlap(const Box& a, const Box& b) {
  const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

std::string Describe(const nlohmann::json& e) {
  const Box b = BoxOf(e.at("rect"));
  char rect[96];
  std::snprintf(rect, sizeof rect, " [%.0f, %.0f, %.0f, %.0f]", b.x, b.y, b.w, b.h);
  return e.at("path").get<std::string>() + " (" + e.at("kind").get<std::string>() + ")" + rect;
}

// What an object draws of its own: the object itself and everything under it. The touch rig's
// parts ("Rig:stick") belong to the rig's object.
bool Within(const std::string& path, const std::string& owner) {
  const std::string object = owner.substr(0, owner.find(':'));
  const std::string mine = path.substr(0, path.find(':'));
  if (path.rfind("ad:", 0) == 0) return false;
  if (owner.find(':') != std::string::npos && path.find(':') != std::string::npos)
    return path == owner;
  return mine == object || mine.rfind(object + "/", 0) == 0;
}

bool Inside(const Box& inner, const Box& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The panel (its index in the report) whose box an entry is drawn in: the last panel before it
// whose object holds the entry's; -1 when it belongs to none.
int PanelOf(const nlohmann::json& report, size_t index) {
  const std::string path = report[index].at("path").get<std::string>();
  for (size_t i = index; i-- > 0;) {
    const nlohmann::json& e = report[i];
    if (e.at("kind") != "panel") continue;
    const std::string panel = e.at("path").get<std::string>();
    if (!panel.empty() && Within(path, panel)) return static_cast<int>(i);
  }
  return -1;
}

int Check(const std::string& file, double width, double height) {
  std::ifstream in(file);
  if (!in) {
    std::printf("FAIL: %s cannot be read\n", file.c_str());
    return 1;
  }
  nlohmann::json report;
  try {
    report = nlohmann::json::parse(in);
  } catch (const std::exception& ex) {
    std::printf("FAIL: %s is not JSON: %s\n", file.c_str(), ex.what());
    return 1;
  }
  int faults = 0;
  auto fault = [&](const std::string& what) {
    std::printf("FAIL: %s: %s\n", file.c_str(), what.c_str());
    ++faults;
  };
  for (size_t i = 0; i < report.size(); ++i) {
    const nlohmann::json& e = report[i];
    const Box box = BoxOf(e.at("rect"));
    if (e.contains("needs")) {
      const double needW = e["needs"].at(0).get<double>(), needH = e["needs"].at(1).get<double>();
      if (needW > box.w + kTextSlack || needH > box.h + kTextSlack) {
        char needs[64];
        std::snprintf(needs, sizeof needs, " needs %.0f x %.0f", needW, needH);
        fault("text runs out of its box: " + Describe(e) + needs);
      }
    }
    if (e.at("kind") != "panel" && box.w > 0 && box.h > 0) {
      const int panel = PanelOf(report, i);
      if (panel >= 0 && !Inside(box, BoxOf(report[panel].at("rect"))))
        fault("widget out of its panel: " + Describe(e) + " in " + Describe(report[panel]));
    }
    if (!e.at("answers").get<bool>() || e.at("kind") == "ad") continue;
    if (box.x < -kSlack || box.y < -kSlack || box.x + box.w > width + kSlack ||
        box.y + box.h > height + kSlack)
      fault("control outside the window: " + Describe(e));
    const std::string path = e.at("path").get<std::string>();
    for (size_t j = i + 1; j < report.size(); ++j) {
      const nlohmann::json& over = report[j];
      if (Within(over.at("path").get<std::string>(), path)) continue;
      if (!Overlap(box, BoxOf(over.at("rect")))) continue;
      fault("control " + Describe(e) + " is covered by " + Describe(over));
    }
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sb_check_layout WIDTH HEIGHT REPORT.json...\n");
    return 2;
  }
  const double width = std::atof(argv[1]), height = std::atof(argv[2]);
  int faults = 0;
  for (int i = 3; i < argc; ++i)
    faults += Check(argv[i], width, height);
  std::printf("%d fault(s) in %d report(s)\n", faults, argc - 3);
  return faults ? 1 : 0;
}
