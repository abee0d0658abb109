/*
 * Turns a drive recording into one line of JSON and back. Reading goes from the outside in:
 * ParseRecording checks format, version and build, then ReadBody fills the recording field by
 * field through Reader, whose helpers return false at the first bad value and leave a message in
 * the caller's error string. Writer and reader share the order of the values inside each list, so
 * a change to one needs the same change in the other. The file functions only add disk access
 * around the text.
 */
#include "level/drive_recording.h"

#include "platform/core/outside_json.h"
#include "platform/services/service_files.h"

#include <cmath>

namespace game {

namespace {

using Json = nlohmann::json;

// The error text in ParseRecording spells this name out again, so the two must change together.
constexpr const char* kFormat = "busgame-drive";

// ReadBody turns these numbers back into gears; changing them would alter the meaning of
// recordings already saved.
int GearNumber(engine::GearRequest gear) {
  return gear == engine::GearRequest::Drive ? 1 : gear == engine::GearRequest::Reverse ? 2 : 0;
}

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Reading: each helper fails with a message naming the field.
struct Reader {
  std::string& error;

  // The first message wins. When the seed is missing, Field reports that, and the caller's later
  // "must be a whole number" is ignored. It returns false so that a check can fail and report in
  // one statement.
  bool Fail(const std::string& what) {
    if (error.empty()) error = what;
    return false;
  }
  bool Number(const Json& j, const std::string& what, double low, double high, double& out) {
    if (!j.is_number()) return Fail(what + " must be a number");
    out = j.get<double>();
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(out >= low && out <= high)) return Fail(what + " is out of range");
    return true;
  }
  bool Float(const Json& j, const std::string& what, double low, double high, float& out) {
    double v = 0.0;
    // The range is tested on the double, before narrowing, so the cast cannot meet a value too
    // large for a float.
    if (!Number(j, what, low, high, v)) return false;
    out = static_cast<float>(v);
    return true;
  }
  bool Tuple(const Json& j, const std::string& what, std::size_t size) {
    // The size has to be checked before j[0], j[1] and so on are read, because indexing a constant
    // JSON array past its end is undefined. Callers therefore put Tuple first in their && chains.
    if (!j.is_array() || j.size() != size) return Fail(what + " must be a list of " + std::to_string(size));
    return true;
  }
  // The pointer leads into `j`, so it is good only while the parsed document lives.
  const Json* Field(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) {
      Fail(std::string("'") + key + "' is missing");
      return nullptr;
    }
    return &*it;
  }
  bool List(const Json& j, const char* key, const Json*& out) {
    out = Field(j, key);
    if (!out) return false;
    if (!out->is_array()) return Fail(std::string("'") + key + "' must be a list");
    return true;
  }
};

bool ReadVec(Reader& r, const Json& j, const std::string& what, glm::vec3& out) {
  constexpr double kFar = 1e7;
  return r.Tuple(j, what, 3) && r.Float(j[0], what, -kFar, kFar, out.x) && r.Float(j[1], what, -kFar, kFar, out.y) &&
         r.Float(j[2], what, -kFar, kFar, out.z);
}

// On false, `rec` is left partly filled and the caller must discard it, as ParseRecording does.
bool ReadBody(Reader& r, const Json& j, DriveRecording& rec) {
  constexpr double kLongest = 1e9;
  double number = 0.0;
  const Json* f = r.Field(j, "seed");
  // The parser marks only whole numbers without a minus sign as unsigned, so -1 and 1.0 are
  // refused. Reading the seed as an integer keeps all 64 bits, where a double would lose digits
  // above 2^53.
  if (!f || !f->is_number_unsigned()) return r.Fail("'seed' must be a whole number from 0");
  rec.seed = f->get<std::uint64_t>();
  if (!(f = r.Field(j, "scene"))) return false;
  if (!f->is_string() || f->get<std::string>().empty() || f->get<std::string>().size() > 64)
    return r.Fail("'scene' must be a scene name");
  rec.scene = f->get<std::string>();
  if (!(f = r.Field(j, "mode")) || !r.Number(*f, "'mode'", 0, 1, number)) return false;
  rec.mode = static_cast<int>(number);
  // Only a level scene of the recorded mode is ever loaded from a recording.
  if (rec.scene.rfind(rec.mode == 0 ? "City" : "OffRoad", 0) != 0)
    return r.Fail("'scene' must be a level scene of the recorded mode");
  if (!(f = r.Field(j, "level")) || !r.Number(*f, "'level'", 0, 1000, number)) return false;
  rec.level = static_cast<int>(number);

  const Json* list = nullptr;
  if (!r.List(j, "frames", list)) return false;
  for (const Json& run : *list) {
    double count = 0.0, delta = 0.0;
    if (!r.Tuple(run, "a run of frames", 2) || !r.Number(run[0], "a frame count", 1, 1e8, count) ||
        !r.Number(run[1], "a frame length", 0, 3600, delta))
      return false;
    // A run of a few characters, such as [100000000, 0.02], can ask for a hundred million frames,
    // so the limit is tested on the total before the list grows.
    if (rec.frames.size() + static_cast<std::size_t>(count) > DriveRecording::kMaxFrames)
      return r.Fail("more frames than a recording holds");
    rec.frames.insert(rec.frames.end(), static_cast<std::size_t>(count), delta);
  }
  if (!r.List(j, "ticks", list)) return false;
  if (list->size() > DriveRecording::kMaxFrames) return r.Fail("more ticks than a recording holds");
  rec.ticks.reserve(list->size());
  for (const Json& t : *list) {
    engine::VehicleInput in;
    double handbrake = 0.0, gear = 0.0;
    // The order is throttle, brake, steer, handbrake, gear: [1, 0, -0.5, 0, 1] is full throttle,
    // steer -0.5, handbrake off, gear Drive.
    if (!r.Tuple(t, "a tick", 5) || !r.Float(t[0], "a throttle", 0, 1, in.throttle) ||
        !r.Float(t[1], "a brake", 0, 1, in.brake) || !r.Float(t[2], "a steer", -1, 1, in.steer) ||
        !r.Number(t[3], "a handbrake", 0, 1, handbrake) || !r.Number(t[4], "a gear", 0, 2, gear))
      return false;
    in.handbrake = handbrake != 0.0;
    in.gear = gear == 1.0 ? engine::GearRequest::Drive
                          : gear == 2.0 ? engine::GearRequest::Reverse : engine::GearRequest::None;
    rec.ticks.push_back(in);
  }
  if (!r.List(j, "clicks", list)) return false;
  for (const Json& c : *list) {
    double frame = 0.0;
    // The upper limit of 4e9 stays below 4,294,967,295, the largest frame number the 32-bit cast
    // can hold.
    if (!r.Tuple(c, "a click", 2) || !r.Number(c[0], "a click's frame", 0, 4e9, frame)) return false;
    if (!c[1].is_string() || c[1].get<std::string>().empty() || c[1].get<std::string>().size() > 128)
      return r.Fail("a click's button must be a name");
    rec.clicks.push_back({static_cast<std::uint32_t>(frame), c[1].get<std::string>()});
  }
  if (!r.List(j, "path", list)) return false;
  for (const Json& p : *list) {
    PathSample s;
    constexpr double kFar = 1e7;
    if (!r.Tuple(p, "a path sample", 5) || !r.Float(p[0], "a path time", 0, kLongest, s.time) ||
        !r.Float(p[1], "a path position", -kFar, kFar, s.position.x) ||
        !r.Float(p[2], "a path position", -kFar, kFar, s.position.y) ||
        !r.Float(p[3], "a path position", -kFar, kFar, s.position.z) ||
        !r.Float(p[4], "a path heading", -10, 10, s.yaw))
      return false;
    // Two samples may share a time; only a step backwards is refused.
    if (!rec.path.empty() && s.time < rec.path.back().time) return r.Fail("the path goes back in time");
    rec.path.push_back(s);
  }
  // The key must be there even for a drive that never completed its level, where it holds null;
  // leaving it out counts as damage.
  if (!(f = r.Field(j, "report"))) return false;
  if (!f->is_null()) {
    std::string why;
    rec.report = ReportFromJson(*f, why);
    if (!rec.report) return r.Fail("'report': " + why);
  }
  if (!(f = r.Field(j, "final_position"))) return false;
  return ReadVec(r, *f, "'final_position'", rec.finalPosition);
}

}  // namespace

std::string RecordingText(const DriveRecording& rec) {
  Json frames = Json::array();
  // Equal neighbours become one run: 0.02, 0.02, 0.016 is written as [2,0.02],[1,0.016]. Only
  // exactly equal lengths are merged, so reading restores each frame's own value. The loop moves
  // on by n, which is at least 1.
  for (std::size_t i = 0; i < rec.frames.size();) {
    std::size_t n = 1;
    while (i + n < rec.frames.size() && rec.frames[i + n] == rec.frames[i]) ++n;
    frames.push_back(Json::array({n, rec.frames[i]}));
    i += n;
  }
  Json ticks = Json::array();
  for (const engine::VehicleInput& t : rec.ticks)
    ticks.push_back(Json::array({t.throttle, t.brake, t.steer, t.handbrake ? 1 : 0, GearNumber(t.gear)}));
  Json clicks = Json::array();
  for (const RecordedClick& c : rec.clicks) clicks.push_back(Json::array({c.frame, c.button}));
  Json path = Json::array();
  for (const PathSample& p : rec.path)
    path.push_back(Json::array({p.time, p.position.x, p.position.y, p.position.z, p.yaw}));
  const Json j{{"format", kFormat},
               {"version", DriveRecording::kFormatVersion},
               {"build", rec.build},
               {"seed", rec.seed},
               {"scene", rec.scene},
               {"mode", rec.mode},
               {"level", rec.level},
               {"frames", frames},
               {"ticks", ticks},
               {"clicks", clicks},
               {"path", path},
               {"report", rec.report ? ReportJson(*rec.report) : Json(nullptr)},
               {"final_position", Vec(rec.finalPosition)}};
  return j.dump() + "\n";
}

// Format, version and build are checked before the body, so a foreign or outdated file is named as
// such and not called damaged. An empty `build` accepts a recording from any build.
std::optional<DriveRecording> ParseRecording(std::string_view text, const std::string& build, std::string& error) {
  error.clear();
  engine::OutsideJson parsed = engine::ParseOutsideJson(text);
  if (!parsed.value) {
    error = "not a readable recording (" + parsed.error + "); is the file complete?";
    return std::nullopt;
  }
  const Json& j = *parsed.value;
  const auto format = j.is_object() ? j.find("format") : j.end();
  if (!j.is_object() || format == j.end() || !format->is_string() || *format != kFormat) {
    error = "not a drive recording (no \"format\": \"busgame-drive\")";
    return std::nullopt;
  }
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version != DriveRecording::kFormatVersion) {
    error = "a recording of format version " + (version == j.end() ? std::string("(none)") : version->dump()) +
            "; this build reads version " + std::to_string(DriveRecording::kFormatVersion);
    return std::nullopt;
  }
  const auto recordedBuild = j.find("build");
  if (recordedBuild == j.end() || !recordedBuild->is_string()) {
    error = "the recording names no build version";
    return std::nullopt;
  }
  if (!build.empty() && *recordedBuild != build) {
    error = "recorded by build " + recordedBuild->get<std::string>() + ", this is build " + build +
            "; a drive replays only on the build that recorded it";
    return std::nullopt;
  }
  DriveRecording rec;
  rec.build = recordedBuild->get<std::string>();
  // `error` is still empty here, which Fail relies on to store its message; the prefix is added
  // afterwards, as in "damaged recording: 'seed' is missing".
  Reader reader{error};
  if (!ReadBody(reader, j, rec)) {
    error = "damaged recording: " + error;
    return std::nullopt;
  }
  return rec;
}

bool WriteRecordingFile(const std::filesystem::path& path, const DriveRecording& recording, std::string& error) {
  return engine::service_files::WriteFileAtomically(path, RecordingText(recording), error);
}

std::optional<DriveRecording> ReadRecordingFile(const std::filesystem::path& path, const std::string& build,
                                                std::string& error) {
  std::string text;
  // The size limit is passed to the read itself, so it applies before any parsing starts.
  if (!engine::service_files::ReadFileLimited(path, DriveRecording::kMaxFileBytes, text, error)) return std::nullopt;
  return ParseRecording(text, build, error);
}

}  // namespace game
