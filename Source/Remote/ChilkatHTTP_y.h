#pragma once
// HTTP requests and their answers under the WebDAV back end: a URL and a
// method, sent with header lines and a body through a libcurl handle of its
// own, with the credentials the login manager gives for the URL. A 401 over
// "https://" asks the user again and repeats the request until the server
// accepts or the user gives up; over "http://" no credentials are ever sent,
// so nothing is asked either. Bodies are held whole in memory.

#include "DOM/MSXML/DOM.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

#include <QByteArray>
#include <QString>

class IyChilkatHTTPResponse : public virtual IyObject {
public:
    virtual Ref<IyBufferedInputStream> OpenAsBufferedInputStream() = 0;
    virtual Ref<IyInputStream> OpenAsInputStream() = 0;
    virtual Ref<IyRewindableInputStream> OpenAsRewindableInputStream() = 0;
    // The body parsed, with the prefix "dav" bound to "DAV:" for XPaths;
    // raises with the parser's reason when it is no well-formed XML.
    virtual Ref<IyDOMDocument> OpenAsXMLDOMDocument() = 0;
    virtual QString getContentEncoding() = 0;
    virtual QString getContentType() = 0;
    virtual QString getFinalURL() = 0;
    virtual int32_t getStatusCode() = 0;
    // The description of the status and its code: "%s\r\nError code: %d.".
    virtual QString getStatusText() = 0;
};

class IyChilkatHTTPRequest : public virtual IyObject {
public:
    // Headers: zero or more lines, each ended by CR LF.
    virtual void SendBinary(const QString &Headers, const QByteArray &Binary) = 0;
    // The text is sent as UTF-8.
    virtual void SendText(const QString &Headers, const QString &Text) = 0;
    // Collects the bytes written and sends them as the body on Finish.
    virtual Ref<IyOutputStream> OpenAsOutputStream() = 0;
    [[noreturn]] virtual void RaiseError(const QString &Text) = 0;
    // The failure of the last send that got no answer.
    [[noreturn]] virtual void RaiseError() = 0;
    virtual Ref<IyChilkatHTTPResponse> getResponse() = 0;
};

// What one exchange answered.
struct TyHTTPAnswer {
    int32_t StatusCode = 0;
    QByteArray Body;
    QString ContentType;
    QString ContentEncoding;
    QString FinalURL;
};

class CyChilkatHTTPResponse : public CyObject, public virtual IyChilkatHTTPResponse {
public:
    explicit CyChilkatHTTPResponse(TyHTTPAnswer Answer) : _Answer(std::move(Answer)) {}
    Ref<IyBufferedInputStream> OpenAsBufferedInputStream() override;
    Ref<IyInputStream> OpenAsInputStream() override;
    Ref<IyRewindableInputStream> OpenAsRewindableInputStream() override;
    Ref<IyDOMDocument> OpenAsXMLDOMDocument() override;
    QString getContentEncoding() override { return _Answer.ContentEncoding; }
    QString getContentType() override { return _Answer.ContentType; }
    QString getFinalURL() override { return _Answer.FinalURL; }
    int32_t getStatusCode() override { return _Answer.StatusCode; }
    QString getStatusText() override;

private:
    const TyHTTPAnswer _Answer;
};

class CyChilkatHTTPRequest : public CyObject, public virtual IyChilkatHTTPRequest {
public:
    CyChilkatHTTPRequest(const Ref<IyURL> &URL, const QString &Verb) : _URL(URL), _Verb(Verb) {}
    void SendBinary(const QString &Headers, const QByteArray &Binary) override;
    void SendText(const QString &Headers, const QString &Text) override { SendBinary(Headers, Text.toUtf8()); }
    Ref<IyOutputStream> OpenAsOutputStream() override;
    [[noreturn]] void RaiseError(const QString &Text) override;
    [[noreturn]] void RaiseError() override;
    Ref<IyChilkatHTTPResponse> getResponse() override { return _ChilkatHTTPResponse; }
    // A body (decoded) of more than Bytes stops the transfer, and the send
    // raises Message.
    void setBodyLimit(Int64 Bytes, const QString &Message) {
        _BodyLimit = Bytes;
        _BodyLimitMessage = Message;
    }
    // Unset: a 401 is answered as it comes, without asking the user (a
    // question nobody started, such as a page's check for another user's
    // change).
    void setAskUser(bool Value) { _AskUser = Value; }

private:
    Ref<IyChilkatHTTPResponse> _ChilkatHTTPResponse;
    Ref<IyURL> _URL;
    QString _Verb;
    QString _LastError;
    Int64 _BodyLimit = -1;
    QString _BodyLimitMessage;
    bool _AskUser = true;
};

// Sends the collected bytes in one request with "Overwrite: T" on Finish;
// an answer other than 200, 201 or 204 raises there with its status text.
class CyChilkatHTTPRequestOutputStream : public CyOutputStream, public virtual IyFinishable {
public:
    explicit CyChilkatHTTPRequestOutputStream(const Ref<IyChilkatHTTPRequest> &ChilkatHTTPRequest)
        : _ChilkatHTTPRequest(ChilkatHTTPRequest) {}
    ~CyChilkatHTTPRequestOutputStream() override;
    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    Ref<IyChilkatHTTPRequest> _ChilkatHTTPRequest;
    QByteArray _Bytes;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};

// The description of an HTTP status, "Unspecified HTTP error." for a code
// without one, followed by the code.
QString HTTPStatusText(int32_t StatusCode);
