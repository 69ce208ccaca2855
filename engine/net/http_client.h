// HTTP(S) client: GET and POST with headers and a body. Transfers run on the client's network
// thread; every response callback runs on the main thread from the frame loop. send() queues
// (one transfer at a time, in order); sendImmediate() starts its own transfer at once. Connect and
// read time-outs are client-wide: every transfer ends with exactly one result, at the latest the
// two time-outs after it started. Only https addresses are fetched (plain http only to a literal
// loopback address such as 127.0.0.1); any other address fails at once, before anything is sent.
// TLS peers are always verified; setCaFile() adds a trusted certificate file. Response bodies
// are capped (setResponseSizeLimit()).
#pragma once

#include <cstddef>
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
