// HTTP(S) client: GET and POST with headers and a body. Transfers run on the client's network
// thread; every response callback runs on the main thread from the frame loop. send() queues
// (one transfer at a time, in order); sendImmediate() starts its own transfer at once. Connect and
// read time-outs are client-wide: every transfer ends with exactly one result, at the latest the
// two time-outs after it started. Only https addresses are fetched (plain http only to a literal
// loopback address such as 127.0.0.1); any other address fails at once, before anything is sent.
// TLS peers are always verified; setCaFile() adds a trusted certificate file. Response bodies
// are capped (setResponseSizeLimit()). A front end whose game time runs apart from the wall
// (headless) counts the time-outs on the engine clock instead, so a silent peer is given up after
// the game time the window would have waited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
  public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    /// Each entry is a whole header line, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setRequestData(const char* data, std::size_t length) { body_.assign(data, data + length); }
    const std::vector<char>& getRequestData() const { return body_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

  private:
    HttpRequest() = default;

    Type type_ = Type::GET;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> body_;
    Callback callback_;
    std::string tag_;
};

class HttpResponse : public Ref {
  public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    /// The transfer completed (whatever the status code).
    bool isSucceed() const { return succeed_; }
    /// HTTP status, or 0 when no response came.
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setErrorBuffer(const std::string& error) { error_ = error; }

  private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string error_;
};

/// A transfer's outcome as its callback sees it, with the transfer's number (counted from 1 in
/// the order of sending), for runs that are recorded and played back.
struct HttpAnswer {
    std::uint64_t id = 0;
    bool post = false;
    std::string url;
    bool completed = false;
    long responseCode = 0;
    std::string body;
    std::string error;
};

class HttpClient {
  public:
    static HttpClient* getInstance();
    /// Stops the network thread; transfers in flight end without calling back. Safe to repeat.
    static void destroyInstance();

    /// Queued send: one transfer at a time, in order. Call on the main thread, as for every
    /// member here; the request is retained until its callback has run.
    void send(HttpRequest* request);
    /// Immediate send: its own transfer at once.
    void sendImmediate(HttpRequest* request);

    /// Seconds allowed to connect (TLS handshake included); applies to transfers sent later.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    /// A connected transfer that receives nothing for this many seconds fails; none lasts longer
    /// than the connect time-out plus this, however slowly its answer trickles in.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    /// Bytes a response body may hold (1 MiB unless set); a longer one fails as soon as it passes
    /// the limit. Applies to transfers sent later.
    void setResponseSizeLimit(std::size_t bytes);
    std::size_t getResponseSizeLimit() const;
    /// Time-outs counted on the engine clock (true) or the wall clock (false, the default). On
    /// the engine clock a transfer still unanswered the two time-outs after its send ends as
    /// timed out at the first expireOverdue() after; applies to transfers sent later.
    void setTimeoutsOnEngineClock(bool onEngineClock);
    /// Ends, as timed out, every transfer whose engine-clock time is up; its callback runs with
    /// the frame's other answers. The frame loop calls it before each frame.
    void expireOverdue();
    /// Transfers sent whose callback has not run yet.
    std::size_t getInFlightCount() const;
    /// Called with every answer just before its callback runs (a run being recorded); empty:
    /// none.
    void setAnswerObserver(std::function<void(const HttpAnswer&)> observer);
    /// Sends nothing to the network any more: each transfer waits for answer() (a recorded run
    /// played back); no time-out ends one.
    void setAnswersFromRecording(bool fromRecording);
    /// Gives the transfer numbered `answer.id` its answer, delivered with the frame's other
    /// tasks; false when no such transfer waits or its method or address differ.
    bool answer(const HttpAnswer& answer);
    /// A PEM file of extra trusted certificates; empty for the system's only.
    void setCaFile(const std::string& path);
    std::string getCaFile() const;

  private:
    HttpClient();
    ~HttpClient();
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
