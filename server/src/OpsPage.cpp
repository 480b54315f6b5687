/*
 * Builds the operations page, the login form and the one-message pages as HTML strings, holding no
 * state between calls. Render takes figures already counted for the range, draws each series with
 * DayBars or ShareBar, wraps the charts in Section and hands the joined body to Page. Both chart
 * functions rank a series with KeysOf, so a key's colour follows its rank within that series, not
 * its name. Section and Page insert their arguments as they are, so text from outside has to pass
 * through Escaped first.
 */
#include "OpsPage.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace OpsPage {
namespace {

// One colour per drawn key plus a last grey for the rest: index kMaxKeys must exist, so raising
// kMaxKeys needs another colour here.
constexpr const char* kPalette[] = {"#3b7dd8", "#e0803a", "#3aa57a", "#c94f6d", "#8a63c9", "#9a9a9a"};
constexpr size_t kMaxKeys = 5;  // keys drawn apart; the rest together as "other"

// Each grid column is at least 420px, or the full width if that is less, so a narrow phone gets
// one column; min-width:0 lets a section shrink below the width of its content.
constexpr std::string_view kStyle = R"css(
*{box-sizing:border-box}
body{margin:0;font:15px/1.4 system-ui,sans-serif;color:#1d2330;background:#f3f5f8}
header,main{max-width:1400px;margin:0 auto;padding:12px}
h1{font-size:1.4em;margin:.2em 0}
h2{font-size:1.05em;margin:0 0 .4em}
form.range{display:flex;flex-wrap:wrap;gap:8px;align-items:end}
form.range label{display:flex;flex-direction:column;font-size:.85em}
input,button{font:inherit;padding:4px 8px}
.grid{display:grid;grid-template-columns:repeat(auto-fit,minmax(min(100%,420px),1fr));gap:12px}
section{background:#fff;border-radius:8px;padding:12px;box-shadow:0 1px 2px #0002;min-width:0}
svg{width:100%;height:auto;display:block}
.legend{display:flex;flex-wrap:wrap;gap:4px 14px;margin:.4em 0 0;padding:0;list-style:none;font-size:.85em}
.legend i{display:inline-block;width:.8em;height:.8em;margin-right:4px;border-radius:2px}
.big{font-size:1.8em;font-weight:600}
table{border-collapse:collapse;width:100%;font-size:.85em}
td,th{text-align:left;padding:2px 6px;border-bottom:1px solid #e3e6ea}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
.note{color:#5b6270;font-size:.8em}
)css";

// Groups digits in threes from the right: 1234567 gets a space at index 4, then at 1. Working
// leftwards keeps the remaining indexes valid after an insert. The bound of 1 for negative values
// keeps a space from following the minus sign.
std::string Number(int64_t value) {
  std::string digits = std::to_string(value);
  for (int i = static_cast<int>(digits.size()) - 3; i > (value < 0 ? 1 : 0); i -= 3) digits.insert(i, " ");
  return digits;
}

std::string Fixed(double value, const char* format = "%.1f") {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The keys of a series by their total, the largest first: the first kMaxKeys, then "other".
std::vector<std::string> KeysOf(const std::vector<OpsCount>& counts, std::map<std::string, int64_t>& totals) {
  for (const OpsCount& count : counts) totals[count.key] += count.count;
  std::vector<std::pair<int64_t, std::string>> sorted;
  // Negated totals make the ascending sort put the largest first, and equal totals fall back to
  // key order: US 9, FR 7, DE 7 come out as US, DE, FR. The list is not cut at kMaxKeys; callers
  // fold the tail themselves.
  for (auto& [key, total] : totals) sorted.emplace_back(-total, key);
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> keys;
  for (auto& [total, key] : sorted) keys.push_back(key);
  return keys;
}

std::string KeyLabel(const std::string& key) { return key.empty() ? "(none)" : key; }

// A bar per day, stacked by key, with the largest day's value on the axis.
std::string DayBars(const std::vector<OpsCount>& counts, const OpsRange& range, bool keyed) {
  std::map<std::string, int64_t> totals;
  std::vector<std::string> keys = KeysOf(counts, totals);
  // Maps a key to its column in byDay: ranks 0 to 4 keep their own, and every later rank shares
  // column 5, the one drawn as other.
  auto slot = [&](const std::string& key) {
    size_t at = static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    return std::min(at, kMaxKeys);
  };
  size_t slots = std::min(keys.size(), kMaxKeys + 1);
  // Needs range.days of at least 1, which OpsRange::FromQuery ensures: a negative value would
  // become a huge size here, and zero would divide by zero in step.
  std::vector<std::vector<int64_t>> byDay(static_cast<size_t>(range.days), std::vector<int64_t>(kMaxKeys + 1, 0));
  for (const OpsCount& count : counts) {
    int64_t at = count.day - range.firstDay;
    if (at >= 0 && at < range.days) byDay[static_cast<size_t>(at)][slot(count.key)] += count.count;
  }
  // Starts at 1 so that a range without counts still has a scale to divide by; the axis then reads
  // 1.
  int64_t top = 1;
  for (const auto& day : byDay) {
    int64_t sum = 0;
    for (int64_t value : day) sum += value;
    top = std::max(top, sum);
  }
  // The plot runs from x 48 to 636 and from y 8 to 178. The line and text elements below repeat
  // these numbers as literals, so both have to change together. With 14 days, step is 42.
  constexpr double kWidth = 640, kHeight = 200, kLeft = 48, kBottom = 22, kTop = 8;
  double plotWidth = kWidth - kLeft - 4, plotHeight = kHeight - kBottom - kTop;
  double step = plotWidth / static_cast<double>(range.days);
  std::string svg = "<svg viewBox=\"0 0 640 200\" role=\"img\" class=\"chart\">";
  svg += "<line x1=\"48\" y1=\"178\" x2=\"636\" y2=\"178\" stroke=\"#9aa3af\"/>";
  svg += "<line x1=\"48\" y1=\"8\" x2=\"636\" y2=\"8\" stroke=\"#e3e6ea\"/>";
  svg += "<text x=\"44\" y=\"20\" font-size=\"16\" text-anchor=\"end\" fill=\"#5b6270\">" + Number(top) + "</text>";
  svg += "<text x=\"44\" y=\"178\" font-size=\"16\" text-anchor=\"end\" fill=\"#5b6270\">0</text>";
  for (int64_t d = 0; d < range.days; ++d) {
    double x = kLeft + step * static_cast<double>(d), y = kTop + plotHeight;
    for (size_t k = 0; k < slots; ++k) {
      int64_t value = byDay[static_cast<size_t>(d)][k];
      if (value == 0) continue;
      double h = plotHeight * static_cast<double>(value) / static_cast<double>(top);
      // SVG's y grows downwards, so each piece moves up by its own height from the top of the one
      // before. With a top of 10 and values 4 and 6, the pieces are 68 high at y 110 and 102 high
      // at y 8.
      y -= h;
      svg += "<rect x=\"" + Fixed(x + step * 0.1) + "\" y=\"" + Fixed(y) + "\" width=\"" + Fixed(step * 0.8) +
             "\" height=\"" + Fixed(h) + "\" fill=\"" + kPalette[k] + "\"><title>" + DayText(range.firstDay + d) +
             (keyed ? " " + Escaped(k < kMaxKeys ? KeyLabel(keys[k]) : "other") : "") + ": " + Number(value) +
             "</title></rect>";
    }
  }
  // Day labels: the first, the last and one between.
  for (int64_t d : {int64_t{0}, range.days / 2, range.days - 1}) {
    if (d != 0 && d == range.days / 2 && range.days < 5) continue;
    double x = kLeft + step * (static_cast<double>(d) + 0.5);
    // A label of day 0 starts at the plot's left edge and one of the last day ends at its right
    // edge, so the text does not run out of the drawing; others are centred on their bar.
    const char* anchor = d == 0 ? "start" : d == range.days - 1 ? "end" : "middle";
    if (d == 0) x = kLeft;
    if (d == range.days - 1 && d != 0) x = kWidth - 4;
    svg += "<text x=\"" + Fixed(x) + "\" y=\"197\" font-size=\"16\" text-anchor=\"" + anchor + "\" fill=\"#5b6270\">" +
           DayText(range.firstDay + d).substr(5) + "</text>";
  }
  svg += "</svg>";
  if (!keyed) return svg;
  svg += "<ul class=\"legend\">";
  int64_t other = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k >= kMaxKeys) {
      other += totals[keys[k]];
      continue;
    }
    svg += "<li><i style=\"background:" + std::string(kPalette[k]) + "\"></i>" + Escaped(KeyLabel(keys[k])) + " " +
           Number(totals[keys[k]]) + "</li>";
  }
  if (keys.size() > kMaxKeys)
    svg += "<li><i style=\"background:" + std::string(kPalette[kMaxKeys]) + "\"></i>other " + Number(other) + "</li>";
  return svg + "</ul>";
}

// One horizontal bar split by share, with the shares in the legend.
std::string ShareBar(const std::vector<OpsCount>& counts) {
  std::map<std::string, int64_t> totals;
  std::vector<std::string> keys = KeysOf(counts, totals);
  int64_t all = 0;
  for (auto& [key, total] : totals) all += total;
  std::string svg = "<svg viewBox=\"0 0 640 36\" role=\"img\">";
  std::string legend = "<ul class=\"legend\">";
  double x = 0;
  // A total of zero skips the loop, since every share divides by it. Unlike in DayBars, no key is
  // folded into other: from the sixth on they share the grey but keep their own segment and legend
  // line.
  for (size_t k = 0; k < keys.size() && all > 0; ++k) {
    size_t color = std::min(k, kMaxKeys);
    double share = static_cast<double>(totals[keys[k]]) / static_cast<double>(all);
    svg += "<rect x=\"" + Fixed(x) + "\" y=\"4\" width=\"" + Fixed(640 * share) + "\" height=\"28\" fill=\"" +
           kPalette[color] + "\"/>";
    // Advances by the exact width, not the one-decimal text written above, so rounding does not
    // add up along the bar. Counts of 30 and 10 give 480 at x 0 and 160 at x 480.
    x += 640 * share;
    legend += "<li><i style=\"background:" + std::string(kPalette[color]) + "\"></i>" + Escaped(KeyLabel(keys[k])) +
              " " + Fixed(100 * share) + " % (" + Number(totals[keys[k]]) + ")</li>";
  }
  return svg + "</svg>" + legend + "</ul>";
}

std::string Section(std::string_view title, std::string_view body) {
  return "<section><h2>" + std::string(title) + "</h2>" + std::string(body) + "</section>";
}

std::string Bytes(int64_t bytes) {
  if (bytes >= 1 << 30) return Fixed(static_cast<double>(bytes) / (1 << 30)) + " GiB";
  if (bytes >= 1 << 20) return Fixed(static_cast<double>(bytes) / (1 << 20)) + " MiB";
  return Fixed(static_cast<double>(bytes) / 1024) + " KiB";
}

// Whole units only, with leftover seconds dropped: 93784 seconds are 26 hours and 3 minutes, so 1
// d 2 h 3 min.
std::string Uptime(int64_t seconds) {
  return std::to_string(seconds / 86400) + " d " + std::to_string(seconds / 3600 % 24) + " h " +
         std::to_string(seconds / 60 % 60) + " min";
}

// "≤ 50 ms": the bound of the quantile's bucket; the last bucket has none, only the one below.
std::string Latency(const HttpMetrics& metrics, double quantile) {
  // Without a request there is no quantile to look up. The other results hold HTML entities, so
  // they must go into the page without Escaped, which would turn their ampersands into visible
  // text.
  if (metrics.Total() == 0) return "no request yet";
  bool past = metrics.PercentileBucket(quantile) + 1 == HttpMetrics::kBucketMilliseconds.size();
  return (past ? "&gt; " : "&le; ") + Fixed(metrics.PercentileMilliseconds(quantile), "%g") + " ms";
}

std::string HealthSection(const OpsFigures& figures, const Health& health) {
  const HttpMetrics& metrics = health.routes->Metrics();
  std::string body = "<table><tr><td>database</td><td class=\"n\">" + Bytes(figures.databaseBytes) +
                     "</td></tr><tr><td>uptime</td><td class=\"n\">" + Uptime(health.uptimeSeconds) +
                     "</td></tr><tr><td>requests</td><td class=\"n\">" + Number(static_cast<int64_t>(metrics.Total())) +
                     "</td></tr>";
  for (double q : {0.5, 0.9, 0.99})
    body += "<tr><td>latency p" + Fixed(q * 100, "%.0f") + "</td><td class=\"n\">" + Latency(metrics, q) + "</td></tr>";
  body +=
      "</table><h2 style=\"margin-top:.8em\">Requests by route and status</h2><table>"
      "<tr><th>route</th><th class=\"n\">status</th><th class=\"n\">requests</th></tr>";
  const auto& routes = health.routes->Routes();
  for (size_t row = 0; row < HttpMetrics::kRows; ++row) {
    // Rows below kUnrouted belong to routes by index; those beyond the routes added have no name,
    // and reading routes[row] for them would go past the end.
    if (row < HttpMetrics::kUnrouted && row >= routes.size()) continue;
    std::string name = row == HttpMetrics::kUnrouted ? "(no route)" : routes[row].method + " " + routes[row].path;
    for (size_t s = 0; s < HttpMetrics::kStatuses.size(); ++s) {
      uint64_t count = metrics.Requests(row, s);
      if (count == 0) continue;
      int status = HttpMetrics::kStatuses[s];
      body += "<tr><td>" + Escaped(name) + "</td><td class=\"n\">" + (status ? std::to_string(status) : "other") +
              "</td><td class=\"n\">" + Number(static_cast<int64_t>(count)) + "</td></tr>";
    }
  }
  return Section("Server health", body + "</table>");
}

std::string Page(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><meta name=\"robots\" "
         "content=\"noindex\"><title>" +
         std::string(title) + "</title><style>" + std::string(kStyle) + "</style></head><body>" + std::string(body) +
         "</body></html>";
}

}  // namespace

// A single pass over the input, so an ampersand just written is not escaped again, while text
// escaped beforehand would be. Both quote characters are covered so that the result also fits
// inside an attribute value.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Render(const OpsFigures& figures, const OpsRange& range, const Health& health) {
  // The form shows both ends as included, so the last day is firstDay + days - 1: 14 days from
  // 2027-01-01 end on 2027-01-14.
  std::string first = DayText(range.firstDay), last = DayText(range.firstDay + range.days - 1);
  std::string body =
      "<header><h1>Idle Trainer operations</h1><form class=\"range\" method=\"get\" action=\"/ops\">"
      "<label>from<input type=\"date\" name=\"from\" value=\"" +
      first + "\"></label><label>to<input type=\"date\" name=\"to\" value=\"" + last +
      "\"></label><button>Show</button><span class=\"note\">UTC days " + first + " to " + last +
      "</span></form></header><main class=\"grid\">";
  body += Section("Players", "<div class=\"big\" id=\"players\">" + Number(figures.Total(OpsSeries::kPlayers)) +
                                 "</div><div class=\"note\">in all; new in the range: <b id=\"new-players\">" +
                                 Number(figures.Total(OpsSeries::kNewPlayers)) + "</b></div>" +
                                 DayBars(figures[OpsSeries::kNewPlayers], range, false));
  body += Section("Daily active players", DayBars(figures[OpsSeries::kDailyActive], range, false) +
                                              "<div class=\"note\">distinct players of the active-user reports</div>");
  body += Section("Logins by country", DayBars(figures[OpsSeries::kLogins], range, true) +
                                           "<div class=\"note\">sessions started; old sessions are pruned, so a "
                                           "day counts those left when it was first shown after its end</div>");
  body += Section("Ad impressions by format", DayBars(figures[OpsSeries::kAdFormats], range, true));
  body += Section("Ad impressions by placement", DayBars(figures[OpsSeries::kAdPlacements], range, true));
  body += Section("Ad impressions by network",
                  DayBars(figures[OpsSeries::kAdNetworks], range, true) +
                      "<div class=\"note\">the impression records carry the network, not an amount earned</div>");
  body += Section("Players by user type", ShareBar(figures[OpsSeries::kUserTypes]));
  body += HealthSection(figures, health);
  body +=
      "</main><footer><main class=\"note\">Counters in Prometheus text: <a href=\"/ops/metrics\">/ops/metrics</a>"
      "</main></footer>";
  return Page("Idle Trainer operations", body);
}

// The field name token and the form's path are what OpsRoutes::Login expects; renaming either here
// alone breaks signing in.
std::string LoginForm(std::string_view message) {
  std::string body = "<main><section style=\"max-width:420px;margin:10vh auto\"><h1>Idle Trainer operations</h1>";
  if (!message.empty()) body += "<p>" + Escaped(message) + "</p>";
  body +=
      "<form method=\"post\" action=\"/ops/login\"><label>Operator token<br><input type=\"password\" "
      "name=\"token\" autocomplete=\"current-password\" required style=\"width:100%\"></label>"
      "<p><button>Open</button></p></form></section></main>";
  return Page("Idle Trainer operations: login", body);
}

// Escapes both arguments itself, so callers pass plain text; escaping them first would show the
// entities to the reader.
std::string Message(std::string_view title, std::string_view message) {
  return Page(Escaped(title), "<main><section><h1>" + Escaped(title) + "</h1><p>" + Escaped(message) +
                                  "</p><p><a href=\"/ops\">Back</a></p></section></main>");
}

}  // namespace OpsPage
