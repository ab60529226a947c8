#pragma once
// BUrl: a URL taken apart and put together as RFC 3986 writes it:
// protocol ":" ["//" [user [":" password] "@"] host [":" port]] path
// ["?" request] ["#" fragment]. Any text may be given; text that is not a
// URL makes one that is not IsValid, and the parts found so far.
//
// Valid: a protocol of a letter and then letters, digits, "+", "-" and
// "."; no spaces or control characters anywhere; a port of digits up to
// 65535; a host of the characters a host may hold (or an IPv6 address in
// brackets), which http, https and ftp URLs must have. Port() is -1 when
// the URL names none.
#include <Archivable.h>
#include <String.h>
#include <SupportDefs.h>

class BMessage;
class BPath;

class BUrl : public BArchivable {
public:
	BUrl();
	BUrl(const char* url);
	// The relative reference resolved against the base, as RFC 3986 does
	// it ("../b" from "http://h/a/c" is "http://h/b").
	BUrl(const BUrl& base, const BString& relative);
	// A file:// URL of the path, its characters encoded.
	BUrl(const BPath& path);
	BUrl(BMessage* archive);
	BUrl(const BUrl& other);
	~BUrl() override;

	BUrl& SetUrlString(const BString& url);
	BUrl& SetProtocol(const BString& protocol);
	BUrl& SetUserName(const BString& user);
	BUrl& SetPassword(const BString& password);
	BUrl& SetHost(const BString& host);
	BUrl& SetPort(int port);  // -1: none
	BUrl& SetPath(const BString& path);
	BUrl& SetRequest(const BString& request);
	BUrl& SetFragment(const BString& fragment);

	const BString& UrlString() const;
	const BString& Protocol() const;
	const BString& UserName() const;
	const BString& Password() const;
	const BString& UserInfo() const;
	const BString& Host() const;
	int Port() const;
	const BString& Authority() const;
	const BString& Path() const;
	const BString& Request() const;
	const BString& Fragment() const;

	bool IsValid() const;
	bool HasProtocol() const;
	bool HasUserName() const;
	bool HasPassword() const;
	bool HasUserInfo() const;
	bool HasHost() const;
	bool HasPort() const;
	bool HasAuthority() const;
	bool HasPath() const;
	bool HasRequest() const;
	bool HasFragment() const;

	// Every byte but letters, digits and "-._~" (and "/" for a directory)
	// as "%XX"; a space as "+" unless strict.
	static BString UrlEncode(const BString& url, bool strict = false, bool directory = false);
	// "%XX" back to its byte ("%" without two hex digits stays, and "%00"
	// ends the text); "+" as a space unless strict.
	static BString UrlDecode(const BString& url, bool strict = false);
	void UrlEncode(bool strict = false);
	void UrlDecode(bool strict = false);

	status_t Archive(BMessage* archive, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	BUrl& operator=(const BUrl& other);
	BUrl& operator=(const BString& url);
	BUrl& operator=(const char* url);
	bool operator==(BUrl& other) const;
	bool operator!=(BUrl& other) const;
	operator const char*() const;

private:
	void _Parse(const BString& url);
	void _Build();

	BString fUrlString;
	BString fProtocol;
	BString fUser;
	BString fPassword;
	BString fUserInfo;
	BString fHost;
	int fPort;
	BString fAuthority;
	BString fPath;
	BString fRequest;
	BString fFragment;
	bool fHasProtocol;
	bool fHasUser;
	bool fHasPassword;
	bool fHasHost;
	bool fHasAuthority;
	bool fHasRequest;
	bool fHasFragment;
	bool fValid;
};
