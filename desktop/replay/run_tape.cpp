/*
 * Turns a recorded run into JSON text and back. Writing emits the heading as one object, takes off
 * its closing brace, appends the five lists with one entry to a line, and adds the report as raw
 * JSON. Reading checks format and version, then the heading, then each list through a reader that
 * tests an entry's shape before taking its values; the first failure sets the error text and
 * yields no tape. Both directions share one layout, so a change to a writer needs the matching
 * change in its reader.
 */
#include "desktop/replay/run_tape.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <functional>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Value = rapidjson::Value;
using Kind = engine::InputEvent::Kind;

constexpr const char* kFormat = "stackvale-run";
// Writing and reading both look names up here, so the words are part of the file format and
// renaming one makes existing recordings unreadable. A kind without a row would be written with no
// name, and its entry refused on reading.
const std::array<std::pair<Kind, const char*>, 7> kKinds = {{{Kind::began, "began"},
                                                             {Kind::moved, "moved"},
                                                             {Kind::ended, "ended"},
                                                             {Kind::cancelled, "cancelled"},
                                                             {Kind::text, "text"},
                                                             {Kind::backspace, "backspace"},
                                                             {Kind::returnKey, "return"}}};

void string(Writer& writer, const std::string& text) {
    // Passing the length writes text with a zero byte inside whole, instead of stopping at that
    // byte.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

/// One JSON value per line, so a fixture's changes read line by line.
template <typename Item>
void list(std::string& out, const char* name, const std::vector<Item>& items,
          const std::function<void(Writer&, const Item&)>& write) {
    // The leading comma is right for every list because the text before it already ends in a
    // heading member or an earlier list. An empty list comes out as [] on the same line.
    out += ",\n\"";
    out += name;
    out += "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        rapidjson::StringBuffer buffer;
        // A rapidjson writer produces one complete root value, so each item gets a buffer and
        // writer of its own.
        Writer writer(buffer);
        write(writer, items[i]);
        out += i == 0 ? "\n  " : ",\n  ";
        out.append(buffer.GetString(), buffer.GetSize());
    }
    out += items.empty() ? "]" : "\n]";
}

// The entry's length depends on the kind: [40,"backspace"], [41,"text","a"], or for a touch
// [42,"began",[[0,12.5,30.0]]], where each inner array is a finger's id, x and y.
void writeInput(Writer& writer, const RunTape::Input& input) {
    writer.StartArray();
    writer.Int64(input.frame);
    for (const auto& [kind, name] : kKinds) {
        if (kind == input.event.kind) {
            writer.String(name);
        }
    }
    if (input.event.kind == Kind::text) {
        string(writer, input.event.text);
    } else if (input.event.kind != Kind::backspace && input.event.kind != Kind::returnKey) {
        writer.StartArray();
        // The two vectors run in parallel, so there must be a view point for every id.
        for (std::size_t i = 0; i < input.event.ids.size(); ++i) {
            writer.StartArray();
            writer.Int(input.event.ids[i]);
            writer.Double(input.event.viewPoints[i].x);
            writer.Double(input.event.viewPoints[i].y);
            writer.EndArray();
        }
        writer.EndArray();
    }
    writer.EndArray();
}

void writeAnswer(Writer& writer, const RunTape::Answer& entry) {
    const engine::HttpAnswer& answer = entry.answer;
    writer.StartObject();
    writer.Key("frame");
    writer.Int64(entry.frame);
    writer.Key("id");
    writer.Uint64(answer.id);
    writer.Key("method");
    writer.String(answer.post ? "POST" : "GET");
    writer.Key("url");
    string(writer, answer.url);
    writer.Key("completed");
    writer.Bool(answer.completed);
    writer.Key("code");
    writer.Int64(answer.responseCode);
    writer.Key("body");
    string(writer, answer.body);
    writer.Key("error");
    string(writer, answer.error);
    writer.EndObject();
}

// --- reading ---------------------------------------------------------------------------------

bool isFrame(const Value& v) {
    // Zero is allowed because the deck counts frames from 1 and stamps whatever it notes before
    // the first one with 0.
    return v.IsInt64() && v.GetInt64() >= 0;
}

bool readInput(const Value& item, RunTape::Input& input) {
    // The size is tested before any element is indexed, since rapidjson asserts on an index out of
    // range.
    if (!item.IsArray() || item.Size() < 2 || !isFrame(item[0]) || !item[1].IsString()) {
        return false;
    }
    input.frame = item[0].GetInt64();
    const std::string name = item[1].GetString();
    bool known = false;
    for (const auto& [kind, kindName] : kKinds) {
        if (name == kindName) {
            input.event.kind = kind;
            known = true;
        }
    }
    if (!known) {
        return false;
    }
    if (input.event.kind == Kind::backspace || input.event.kind == Kind::returnKey) {
        // These two keys carry no data, so a third element makes the entry malformed.
        return item.Size() == 2;
    }
    if (item.Size() != 3) {
        return false;
    }
    if (input.event.kind == Kind::text) {
        if (!item[2].IsString()) {
            return false;
        }
        input.event.text = item[2].GetString();
        return true;
    }
    // What remains are the four touch phases, and each needs at least one finger.
    if (!item[2].IsArray() || item[2].Empty()) {
        return false;
    }
    for (const Value& finger : item[2].GetArray()) {
        if (!finger.IsArray() || finger.Size() != 3 || !finger[0].IsInt() ||
            !finger[1].IsNumber() || !finger[2].IsNumber()) {
            return false;
        }
        // Id and point are appended together, so both vectors must start empty to keep finger i at
        // index i in each; readList passes a fresh entry for this.
        input.event.ids.push_back(finger[0].GetInt());
        input.event.viewPoints.emplace_back(static_cast<float>(finger[1].GetDouble()),
                                            static_cast<float>(finger[2].GetDouble()));
    }
    return true;
}

bool readAnswer(const Value& item, RunTape::Answer& entry) {
    if (!item.IsObject()) {
        return false;
    }
    // Tests that a member exists and has the wanted type, which must come before the item["..."]
    // reads below because rapidjson asserts on a missing name or a wrong type.
    auto has = [&item](const char* name, bool (Value::*is)() const) {
        const auto member = item.FindMember(name);
        return member != item.MemberEnd() && (member->value.*is)();
    };
    if (!has("frame", &Value::IsInt64) || !has("id", &Value::IsUint64) ||
        !has("method", &Value::IsString) || !has("url", &Value::IsString) ||
        !has("completed", &Value::IsBool) || !has("code", &Value::IsInt64) ||
        !has("body", &Value::IsString) || !has("error", &Value::IsString)) {
        return false;
    }
    entry.frame = item["frame"].GetInt64();
    engine::HttpAnswer& answer = entry.answer;
    answer.id = item["id"].GetUint64();
    // Any method other than "POST" is read as a GET rather than refused.
    answer.post = std::string(item["method"].GetString()) == "POST";
    answer.url = item["url"].GetString();
    answer.completed = item["completed"].GetBool();
    answer.responseCode = static_cast<long>(item["code"].GetInt64());
    // The explicit length keeps a body with zero bytes whole, matching how it was written.
    answer.body.assign(item["body"].GetString(), item["body"].GetStringLength());
    answer.error = item["error"].GetString();
    // The type test above lets negative numbers through, so the sign is checked here.
    return entry.frame >= 0;
}

template <typename Item>
bool readList(const rapidjson::Document& doc, const char* name, std::vector<Item>& items,
              const std::function<bool(const Value&, Item&)>& read, std::string& error) {
    const auto member = doc.FindMember(name);
    if (member == doc.MemberEnd() || !member->value.IsArray()) {
        error = std::string("no list \"") + name + "\"";
        return false;
    }
    for (const Value& item : member->value.GetArray()) {
        // A new value-initialized item for each entry keeps fingers or text of the previous one
        // from leaking into it.
        Item entry{};
        if (!read(item, entry)) {
            error = std::string("an entry of \"") + name + "\" is malformed";
            // Entries read so far stay in items, so after a false result the list must be treated
            // as incomplete; parseRunTape drops the whole tape.
            return false;
        }
        items.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

std::string runTapeJson(const RunTape& tape) {
    rapidjson::StringBuffer head;
    Writer writer(head);
    writer.StartObject();
    writer.Key("format");
    writer.String(kFormat);
    writer.Key("version");
    writer.Int(RunTape::kVersion);
    writer.Key("arguments");
    writer.StartArray();
    for (const std::string& argument : tape.arguments) {
        string(writer, argument);
    }
    writer.EndArray();
    writer.Key("seed");
    writer.Uint(tape.seed);
    writer.Key("startTime");
    writer.Double(tape.startTime);
    writer.Key("serviceUrl");
    string(writer, tape.serviceUrl);
    writer.Key("frames");
    writer.Int64(tape.frames);
    writer.Key("endReason");
    string(writer, tape.endReason);
    writer.EndObject();
    // Leaving out the last byte, the heading's closing brace, keeps the object open for more
    // members; the brace added at the end of this function closes it again.
    std::string out(head.GetString(), head.GetSize() - 1);  // reopened for the lists below
    // The item type is spelled out because the compiler cannot deduce it from a lambda for a
    // std::function parameter.
    list<RunTape::Step>(out, "steps", tape.steps, [](Writer& w, const RunTape::Step& step) {
        w.StartArray();
        w.Int64(step.fromFrame);
        w.Double(step.seconds);
        w.EndArray();
    });
    list<RunTape::Input>(out, "inputs", tape.inputs, writeInput);
    list<RunTape::Answer>(out, "answers", tape.answers, writeAnswer);
    list<RunTape::Outcome>(out, "adverts", tape.adverts,
                           [](Writer& w, const RunTape::Outcome& outcome) {
                               w.StartArray();
                               w.Int64(outcome.frame);
                               w.Bool(outcome.value);
                               w.EndArray();
                           });
    list<RunTape::Mark>(out, "marks", tape.marks, [](Writer& w, const RunTape::Mark& mark) {
        w.StartArray();
        w.Int64(mark.frame);
        string(w, mark.state);
        w.EndArray();
    });
    out += ",\n\"report\": ";
    // The report goes in unquoted, so it must itself be valid JSON or the whole file fails to
    // parse. An empty one becomes null, which the reader takes as no report.
    out += tape.reportJson.empty() ? "null" : tape.reportJson;
    out += "\n}\n";
    return out;
}

std::optional<RunTape> parseRunTape(const std::string& json, std::string& error) {
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deeply nested input does not use up the
    // call stack while parsing.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError());
        return std::nullopt;
    }
    if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
        std::string(doc["format"].GetString()) != kFormat) {
        error = "not a recorded run";
        return std::nullopt;
    }
    // Only an equal version is read; a lower and a higher one are both refused before the rest of
    // the heading is looked at.
    if (!doc.HasMember("version") || !doc["version"].IsInt() ||
        doc["version"].GetInt() != RunTape::kVersion) {
        error = "a recording of another version (this program reads version " +
                std::to_string(RunTape::kVersion) + ")";
        return std::nullopt;
    }
    RunTape tape;
    // Each member is looked up before it is indexed, and && stops at the first failure, so no
    // missing member is ever touched.
    const bool headOk =
        doc.HasMember("arguments") && doc["arguments"].IsArray() && doc.HasMember("seed") &&
        doc["seed"].IsUint() && doc.HasMember("startTime") && doc["startTime"].IsNumber() &&
        doc.HasMember("serviceUrl") && doc["serviceUrl"].IsString() && doc.HasMember("frames") &&
        isFrame(doc["frames"]) && doc.HasMember("endReason") && doc["endReason"].IsString();
    if (!headOk) {
        error = "its heading is incomplete";
        return std::nullopt;
    }
    for (const Value& argument : doc["arguments"].GetArray()) {
        if (!argument.IsString()) {
            error = "an argument is not text";
            return std::nullopt;
        }
        tape.arguments.emplace_back(argument.GetString());
    }
    tape.seed = doc["seed"].GetUint();
    tape.startTime = doc["startTime"].GetDouble();
    tape.serviceUrl = doc["serviceUrl"].GetString();
    tape.frames = doc["frames"].GetInt64();
    tape.endReason = doc["endReason"].GetString();
    // The chain stops at the first list that fails, so error names that list and the later ones
    // are not read.
    const bool listsOk =
        readList<RunTape::Step>(
            doc, "steps", tape.steps,
            [](const Value& v, RunTape::Step& step) {
                // A step must be above zero because the deck uses a step of zero to mean that no
                // recorded step has been reached yet.
                if (!v.IsArray() || v.Size() != 2 || !isFrame(v[0]) || !v[1].IsNumber() ||
                    !(v[1].GetDouble() > 0.0)) {
                    return false;
                }
                step = {v[0].GetInt64(), v[1].GetDouble()};
                return true;
            },
            error) &&
        readList<RunTape::Input>(doc, "inputs", tape.inputs, readInput, error) &&
        readList<RunTape::Answer>(doc, "answers", tape.answers, readAnswer, error) &&
        readList<RunTape::Outcome>(
            doc, "adverts", tape.adverts,
            [](const Value& v, RunTape::Outcome& outcome) {
                if (!v.IsArray() || v.Size() != 2 || !isFrame(v[0]) || !v[1].IsBool()) {
                    return false;
                }
                outcome = {v[0].GetInt64(), v[1].GetBool()};
                return true;
            },
            error) &&
        readList<RunTape::Mark>(
            doc, "marks", tape.marks,
            [](const Value& v, RunTape::Mark& mark) {
                if (!v.IsArray() || v.Size() != 2 || !isFrame(v[0]) || !v[1].IsString()) {
                    return false;
                }
                mark = {v[0].GetInt64(), v[1].GetString()};
                return true;
            },
            error);
    if (!listsOk) {
        return std::nullopt;
    }
    // The report is optional, and anything but an object leaves reportJson empty. It is written
    // out again without extra spacing, so its text can differ from what was recorded while its
    // values stand.
    if (doc.HasMember("report") && doc["report"].IsObject()) {
        rapidjson::StringBuffer buffer;
        Writer writer(buffer);
        doc["report"].Accept(writer);
        tape.reportJson.assign(buffer.GetString(), buffer.GetSize());
    }
    return tape;
}
