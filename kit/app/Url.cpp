/*
 * Splits URL text into its parts, joins the parts back into text, resolves a relative reference
 * against a base, and percent-encodes or decodes. _Parse sets every part from a text and decides
 * whether it is valid, keeping what it could split even when it is not. A setter for a single part
 * changes its field and calls _Build, which writes the text and gives it to _Parse again, so text,
 * parts and flags agree afterwards. Archiving stores only the text, and the parts are parsed from
 * it again.
 */
#include <Url.h>

#include <Message.h>
#include <Path.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kUrlField[] = "be:url string";

bool IsSchemeCharacter(char c)
{
	// The cast matters: isalnum is undefined for a negative char, which a byte beyond ASCII can
	// be.
	return isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// An empty scheme fails, so in ":x" the colon stays in the path.
bool ValidScheme(std::string_view scheme)
{
	if (scheme.empty() || !isalpha(static_cast<unsigned char>(scheme[0])))
		return false;
	for (char c : scheme) {
		if (!IsSchemeCharacter(c))
			return false;
	}
	return true;
}

// Refuses control bytes, the space and DEL. Bytes from 0x80 up pass, which needs the unsigned
// comparison: as negative chars they would count as below the space.
bool HasNoBlanks(std::string_view text)
{
	for (char c : text) {
		const unsigned char byte = static_cast<unsigned char>(c);
		if (byte <= ' ' || byte == 0x7f)
			return false;
	}
	return true;
}

bool ValidHost(std::string_view host)
{
	if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
		for (char c : host.substr(1, host.size() - 2)) {
			if (!isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
				return false;
		}
		return host.size() > 2;
	}
	for (char c : host) {
		const unsigned char byte = static_cast<unsigned char>(c);
		// Unreserved, sub-delimiters and encoded bytes; names beyond ASCII
		// as they are.
		if (!(isalnum(byte) || byte >= 0x80
				|| std::string_view("-._~%!$&'()*+,;=").find(c) != std::string_view::npos))
			return false;
	}
	return true;
}

// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string input)
{
	// "/a/b/../c" moves "/a" and "/b" to the output; "/../c" then becomes "/c" and takes "/b" off
	// again, which leaves "/a/c". Each pass shortens the input, so the loop ends.
	std::string output;
	while (!input.empty()) {
		if (input.rfind("../", 0) == 0) {
			input.erase(0, 3);
		} else if (input.rfind("./", 0) == 0) {
			input.erase(0, 2);
		} else if (input.rfind("/./", 0) == 0) {
			input.erase(0, 2);
		} else if (input == "/.") {
			input = "/";
		} else if (input.rfind("/../", 0) == 0 || input == "/..") {
			input = input == "/.." ? "/" : input.substr(3);
			// With no slash left in the output all of it goes, so a ".." above the root is
			// dropped: "/../x" gives "/x".
			const size_t slash = output.rfind('/');
			output.erase(slash == std::string::npos ? 0 : slash);
		} else if (input == "." || input == "..") {
			input.clear();
		} else {
			// The search starts at 1 so that a leading slash moves along with its segment.
			const size_t next = input.find('/', 1);
			output += input.substr(0, next);
			input = next == std::string::npos ? "" : input.substr(next);
		}
	}
	return output;
}

std::string Text(const BString& text)
{
	return std::string(text.String(), size_t(text.Length()));
}

}  // namespace

BUrl::BUrl()
	: fPort(-1),
	  fHasProtocol(false),
	  fHasUser(false),
	  fHasPassword(false),
	  fHasHost(false),
	  fHasAuthority(false),
	  fHasRequest(false),
	  fHasFragment(false),
	  fValid(false)
{
}

BUrl::BUrl(const char* url)
	: BUrl()
{
	_Parse(BString(url));
}

// The reference is parsed by itself first. It is not valid without a protocol, but its parts and
// flags are set all the same, and they decide what is taken from the base.
BUrl::BUrl(const BUrl& base, const BString& relative)
	: BUrl()
{
	BUrl reference;
	reference._Parse(relative);
	if (reference.fHasProtocol) {
		*this = reference;
		fPath = RemoveDotSegments(Text(fPath)).c_str();
		_Build();
		return;
	}
	*this = base;
	// The fragment comes from the reference in every case; the base's own is never kept.
	fHasFragment = reference.fHasFragment;
	fFragment = reference.fFragment;
	if (reference.fHasAuthority) {
		fHasAuthority = fHasHost = true;
		fHasUser = reference.fHasUser;
		fUser = reference.fUser;
		fHasPassword = reference.fHasPassword;
		fPassword = reference.fPassword;
		fHost = reference.fHost;
		fPort = reference.fPort;
		fPath = RemoveDotSegments(Text(reference.fPath)).c_str();
		fHasRequest = reference.fHasRequest;
		fRequest = reference.fRequest;
	} else if (reference.fPath.Length() == 0) {
		if (reference.fHasRequest) {
			fHasRequest = true;
			fRequest = reference.fRequest;
		}
	} else {
		std::string path = Text(reference.fPath);
		if (path[0] != '/') {
			// Merged with the base's folder.
			const std::string basePath = Text(base.fPath);
			// "c" on "/a/b" gives "/a/c". When the base path has no slash, rfind returns npos, and
			// npos + 1 wraps to 0, so nothing of the base path is kept.
			if (base.fHasAuthority && basePath.empty())
				path = "/" + path;
			else
				path = basePath.substr(0, basePath.rfind('/') + 1) + path;
		}
		fPath = RemoveDotSegments(path).c_str();
		fHasRequest = reference.fHasRequest;
		fRequest = reference.fRequest;
	}
	_Build();
}

BUrl::BUrl(const BPath& path)
	: BUrl()
{
	fHasProtocol = true;
	fProtocol = "file";
	fHasAuthority = fHasHost = true;
	fPath = UrlEncode(BString(path.Path() != nullptr ? path.Path() : ""), true, true);
	_Build();
}

// Without an archive or the field, the object stays the empty, invalid URL of the default
// constructor.
BUrl::BUrl(BMessage* archive)
	: BUrl()
{
	const char* url = nullptr;
	if (archive != nullptr && archive->FindString(kUrlField, &url) == B_OK)
		_Parse(BString(url));
}

BUrl::BUrl(const BUrl& other) = default;
BUrl::~BUrl() = default;

void BUrl::_Parse(const BString& url)
{
	// Both copies are taken before the fields are cleared, so url may refer to one of this
	// object's own strings.
	std::string rest = Text(url);
	fUrlString = url;
	fHasProtocol = fHasUser = fHasPassword = fHasHost = fHasAuthority = false;
	fHasRequest = fHasFragment = false;
	fProtocol = fUser = fPassword = fUserInfo = fHost = fAuthority = "";
	fPath = fRequest = fFragment = "";
	fPort = -1;
	bool valid = HasNoBlanks(rest);

	// The fragment is cut first, as a '?' after the '#' belongs to it. The request goes next, so
	// that a ':' or '/' inside it cannot be taken for a scheme's or an authority's.
	size_t at = rest.find('#');
	if (at != std::string::npos) {
		fHasFragment = true;
		fFragment = rest.substr(at + 1).c_str();
		rest.erase(at);
	}
	at = rest.find('?');
	if (at != std::string::npos) {
		fHasRequest = true;
		fRequest = rest.substr(at + 1).c_str();
		rest.erase(at);
	}
	at = rest.find(':');
	if (at != std::string::npos && ValidScheme(std::string_view(rest).substr(0, at))
		&& rest.find('/') > at) {
		fHasProtocol = true;
		fProtocol = rest.substr(0, at).c_str();
		rest.erase(0, at + 1);
	}
	if (rest.rfind("//", 0) == 0) {
		const size_t end = rest.find('/', 2);
		// In "//host:80/x" the slash is at 9, so 7 characters from 2 on give "host:80".
		std::string authority = rest.substr(2, end == std::string::npos ? end : end - 2);
		rest = end == std::string::npos ? "" : rest.substr(end);
		fHasAuthority = fHasHost = true;
		fAuthority = authority.c_str();
		// The last '@' ends the user information, while the first colon within it ends the name,
		// so a password may hold both characters.
		at = authority.rfind('@');
		if (at != std::string::npos) {
			const std::string userInfo = authority.substr(0, at);
			authority.erase(0, at + 1);
			fUserInfo = userInfo.c_str();
			const size_t colon = userInfo.find(':');
			fHasUser = true;
			fUser = userInfo.substr(0, colon).c_str();
			if (colon != std::string::npos) {
				fHasPassword = true;
				fPassword = userInfo.substr(colon + 1).c_str();
			}
		}
		std::string port;
		// The colons inside a bracketed address are not the port's: "[::1]:80" gives the host
		// "[::1]" and the port 80.
		if (!authority.empty() && authority[0] == '[') {
			const size_t close = authority.find(']');
			if (close == std::string::npos) {
				valid = false;
			} else {
				port = authority.substr(close + 1);
				authority.erase(close + 1);
				if (!port.empty() && port[0] != ':')
					valid = false;
				else if (!port.empty())
					port.erase(0, 1);
			}
		} else if ((at = authority.rfind(':')) != std::string::npos) {
			port = authority.substr(at + 1);
			authority.erase(at);
		}
		fHost = authority.c_str();
		valid = valid && ValidHost(authority);
		// A colon with nothing after it leaves the port at -1 and does not make the URL invalid.
		if (!port.empty()) {
			// The length and digit tests come before std::stoi, which would otherwise throw on
			// text that is no number or is too large.
			if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos
				|| std::stoi(port) > 65535)
				valid = false;
			else
				fPort = std::stoi(port);
		}
	}
	fPath = rest.c_str();
	if (fHasProtocol) {
		BString scheme(fProtocol);
		scheme.ToLower();
		if ((scheme == "http" || scheme == "https" || scheme == "ftp") && fHost.Length() == 0)
			valid = false;
	}
	fValid = valid && fHasProtocol;
}

// Reads neither fAuthority nor fUserInfo: both are results of _Parse, so changing them alone has
// no effect on the text.
void BUrl::_Build()
{
	BString url;
	if (fHasProtocol)
		url << fProtocol << ":";
	// A user or a port needs the "//" even without a host, or parsing would take it for part of
	// the path.
	if (fHasAuthority || fHasHost || fHasUser || fPort >= 0) {
		url << "//";
		if (fHasUser) {
			url << fUser;
			if (fHasPassword)
				url << ":" << fPassword;
			url << "@";
		}
		url << fHost;
		if (fPort >= 0)
			url << ":" << int32(fPort);
		// A path goes on from the authority's end at a slash.
		if (fPath.Length() > 0 && fPath[0] != '/')
			url << "/";
	}
	url << fPath;
	if (fHasRequest)
		url << "?" << fRequest;
	if (fHasFragment)
		url << "#" << fFragment;
	_Parse(url);
}

BUrl& BUrl::SetUrlString(const BString& url)
{
	_Parse(url);
	return *this;
}

BUrl& BUrl::SetProtocol(const BString& protocol)
{
	fProtocol = protocol;
	fHasProtocol = protocol.Length() > 0;
	_Build();
	return *this;
}

BUrl& BUrl::SetUserName(const BString& user)
{
	fUser = user;
	fHasUser = user.Length() > 0;
	_Build();
	return *this;
}

// The password is written only after a user name. Without one, _Build leaves it out and the parse
// that follows clears it, so the user name must be set first.
BUrl& BUrl::SetPassword(const BString& password)
{
	fPassword = password;
	fHasPassword = password.Length() > 0;
	_Build();
	return *this;
}

BUrl& BUrl::SetHost(const BString& host)
{
	fHost = host;
	fHasHost = fHasAuthority = true;
	_Build();
	return *this;
}

// A port outside 0 to 65535, such as 70000, removes the port.
BUrl& BUrl::SetPort(int port)
{
	fPort = port >= 0 && port <= 65535 ? port : -1;
	_Build();
	return *this;
}

// With an authority, a path lacking its leading slash gains one: "a" reads back as "/a".
BUrl& BUrl::SetPath(const BString& path)
{
	fPath = path;
	_Build();
	return *this;
}

// An empty request removes the '?' as well, whereas a parsed text ending in '?' keeps an empty
// request that HasRequest reports.
BUrl& BUrl::SetRequest(const BString& request)
{
	fRequest = request;
	fHasRequest = request.Length() > 0;
	_Build();
	return *this;
}

BUrl& BUrl::SetFragment(const BString& fragment)
{
	fFragment = fragment;
	fHasFragment = fragment.Length() > 0;
	_Build();
	return *this;
}

const BString& BUrl::UrlString() const
{
	return fUrlString;
}

const BString& BUrl::Protocol() const
{
	return fProtocol;
}

const BString& BUrl::UserName() const
{
	return fUser;
}

const BString& BUrl::Password() const
{
	return fPassword;
}

const BString& BUrl::UserInfo() const
{
	return fUserInfo;
}

const BString& BUrl::Host() const
{
	return fHost;
}

int BUrl::Port() const
{
	return fPort;
}

const BString& BUrl::Authority() const
{
	return fAuthority;
}

const BString& BUrl::Path() const
{
	return fPath;
}

const BString& BUrl::Request() const
{
	return fRequest;
}

const BString& BUrl::Fragment() const
{
	return fFragment;
}

bool BUrl::IsValid() const
{
	return fValid;
}

bool BUrl::HasProtocol() const
{
	return fHasProtocol;
}

bool BUrl::HasUserName() const
{
	return fHasUser;
}

bool BUrl::HasPassword() const
{
	return fHasPassword;
}

bool BUrl::HasUserInfo() const
{
	return fHasUser;
}

bool BUrl::HasHost() const
{
	return fHasHost && fHost.Length() > 0;
}

bool BUrl::HasPort() const
{
	return fPort >= 0;
}

bool BUrl::HasAuthority() const
{
	return fHasAuthority;
}

bool BUrl::HasPath() const
{
	return fPath.Length() > 0;
}

bool BUrl::HasRequest() const
{
	return fHasRequest;
}

bool BUrl::HasFragment() const
{
	return fHasFragment;
}

// Works byte by byte: '/' is 0x2F, so without directory it becomes "%2F". A '%' is encoded too, so
// encoding twice turns "%20" into "%2520".
BString BUrl::UrlEncode(const BString& url, bool strict, bool directory)
{
	static const char kHex[] = "0123456789ABCDEF";
	BString encoded;
	for (int32 i = 0; i < url.Length(); i++) {
		const unsigned char c = static_cast<unsigned char>(url[i]);
		if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (directory && c == '/')) {
			encoded << char(c);
		} else if (c == ' ' && !strict) {
			encoded << '+';
		} else {
			encoded << '%' << kHex[c >> 4] << kHex[c & 15];
		}
	}
	return encoded;
}

BString BUrl::UrlDecode(const BString& url, bool strict)
{
	auto isHex = [](char c) { return isxdigit(static_cast<unsigned char>(c)) != 0; };
	// Setting bit 0x20 folds capitals to small letters, so "%2F" and "%2f" both give 2 * 16 + 15 =
	// 47, a slash.
	auto hex = [](char c) {
		return isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10;
	};
	std::string decoded;
	const int32 length = url.Length();
	for (int32 i = 0; i < length; i++) {
		const char c = url[i];
		// A '%' without two hex digits after it is copied as it stands.
		if (c == '%' && i + 2 < length && isHex(url[i + 1]) && isHex(url[i + 2])) {
			decoded += char(hex(url[i + 1]) * 16 + hex(url[i + 2]));
			i += 2;
		} else if (c == '+' && !strict) {
			decoded += ' ';
		} else {
			decoded += c;
		}
	}
	// A "%00" ends the text there, as it ends a C string.
	return BString(decoded.data(), int32(decoded.size()));
}

void BUrl::UrlEncode(bool strict)
{
	fUser = UrlEncode(fUser, strict);
	fPassword = UrlEncode(fPassword, strict);
	fPath = UrlEncode(fPath, strict, true);
	fRequest = UrlEncode(fRequest, strict);
	fFragment = UrlEncode(fFragment, strict);
	_Build();
}

// The decoded text is parsed anew, so a "%20" that becomes a space leaves the URL invalid.
void BUrl::UrlDecode(bool strict)
{
	fUser = UrlDecode(fUser, strict);
	fPassword = UrlDecode(fPassword, strict);
	fPath = UrlDecode(fPath, strict);
	fRequest = UrlDecode(fRequest, strict);
	fFragment = UrlDecode(fFragment, strict);
	_Build();
}

status_t BUrl::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status == B_OK)
		status = archive->AddString(kUrlField, fUrlString);
	return status;
}

// The caller owns the new object; an archive of another class gives null.
BArchivable* BUrl::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BUrl") ? new BUrl(archive) : nullptr;
}

BUrl& BUrl::operator=(const BUrl& other) = default;

BUrl& BUrl::operator=(const BString& url)
{
	return SetUrlString(url);
}

BUrl& BUrl::operator=(const char* url)
{
	return SetUrlString(BString(url));
}

bool BUrl::operator==(BUrl& other) const
{
	return fUrlString == other.fUrlString;
}

bool BUrl::operator!=(BUrl& other) const
{
	return !(*this == other);
}

// The pointer belongs to fUrlString and must not be used after the URL is changed or destroyed.
BUrl::operator const char*() const
{
	return fUrlString.String();
}
