// BUrl: URLs taken apart, validated, put together from their parts,
// resolved against a base, encoded and decoded; text from anywhere never
// makes it fail other than by IsValid.
#include <Message.h>
#include <Path.h>
#include <Url.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

TEST(Url, PartsOfAUrl)
{
	const struct {
		const char* url;
		bool valid;
		const char* protocol;
		const char* user;
		const char* password;
		const char* host;
		int port;
		const char* path;
		const char* request;
		const char* fragment;
	} cases[] = {
		{"http://www.example.com/", true, "http", "", "", "www.example.com", -1, "/", "", ""},
		{"https://joe:secret@example.com:8443/a/b.html?x=1&y=2#top", true, "https", "joe", "secret",
			"example.com", 8443, "/a/b.html", "x=1&y=2", "top"},
		{"ftp://[2001:db8::1]:21/pub", true, "ftp", "", "", "[2001:db8::1]", 21, "/pub", "", ""},
		{"mailto:someone@example.com", true, "mailto", "", "", "", -1, "someone@example.com", "",
			""},
		{"file:///boot/home/Desktop", true, "file", "", "", "", -1, "/boot/home/Desktop", "", ""},
		{"HTTP://Example.COM", true, "HTTP", "", "", "Example.COM", -1, "", "", ""},
		{"http://example.com:/x", true, "http", "", "", "example.com", -1, "/x", "", ""},
		// Not valid, but taken apart as far as it goes.
		{"/relative/path?q", false, "", "", "", "", -1, "/relative/path", "q", ""},
		{"http://exa mple.com/", false, "http", "", "", "exa mple.com", -1, "/", "", ""},
		{"http://example.com:99999/", false, "http", "", "", "example.com", -1, "/", "", ""},
		{"http://example.com:8o/", false, "http", "", "", "example.com", -1, "/", "", ""},
		{"http:///nohost", false, "http", "", "", "", -1, "/nohost", "", ""},
		{"1http://x/", false, "", "", "", "", -1, "1http://x/", "", ""},
		{"http://[::1/", false, "http", "", "", "[::1", -1, "/", "", ""},
		{"", false, "", "", "", "", -1, "", "", ""},
	};
	for (const auto& c : cases) {
		const BUrl url(c.url);
		EXPECT_EQ(url.IsValid(), c.valid) << c.url;
		EXPECT_STREQ(url.Protocol().String(), c.protocol) << c.url;
		EXPECT_STREQ(url.UserName().String(), c.user) << c.url;
		EXPECT_STREQ(url.Password().String(), c.password) << c.url;
		EXPECT_STREQ(url.Host().String(), c.host) << c.url;
		EXPECT_EQ(url.Port(), c.port) << c.url;
		EXPECT_EQ(url.HasPort(), c.port >= 0) << c.url;
		EXPECT_STREQ(url.Path().String(), c.path) << c.url;
		EXPECT_STREQ(url.Request().String(), c.request) << c.url;
		EXPECT_STREQ(url.Fragment().String(), c.fragment) << c.url;
		EXPECT_STREQ(url.UrlString().String(), c.url);
	}
	const BUrl full("https://joe:secret@example.com:8443/a?x#y");
	EXPECT_STREQ(full.Authority().String(), "joe:secret@example.com:8443");
	EXPECT_STREQ(full.UserInfo().String(), "joe:secret");
	EXPECT_TRUE(full.HasUserInfo() && full.HasRequest() && full.HasFragment());
	EXPECT_FALSE(BUrl("http://h/").HasRequest());
}

TEST(Url, BuiltFromItsParts)
{
	BUrl url;
	url.SetProtocol("http").SetHost("example.com").SetPath("/index.html");
	EXPECT_STREQ(url.UrlString().String(), "http://example.com/index.html");
	EXPECT_TRUE(url.IsValid());
	url.SetPort(8080).SetRequest("a=b").SetFragment("end").SetUserName("me");
	EXPECT_STREQ(url.UrlString().String(), "http://me@example.com:8080/index.html?a=b#end");
	url.SetPassword("pw").SetPort(-1).SetFragment("");
	EXPECT_STREQ(url.UrlString().String(), "http://me:pw@example.com/index.html?a=b");
	// A path without its slash still goes after the authority's.
	url.SetPath("other");
	EXPECT_STREQ(url.UrlString().String(), "http://me:pw@example.com/other?a=b");
	url = "gopher://g";
	EXPECT_STREQ((const char*)url, "gopher://g");

	const BUrl file(BPath("/tmp/a folder/b#c"));
	EXPECT_STREQ(file.UrlString().String(), "file:///tmp/a%20folder/b%23c");
	EXPECT_TRUE(file.IsValid());

	BMessage archive;
	ASSERT_EQ(url.Archive(&archive), B_OK);
	std::unique_ptr<BArchivable> back(BUrl::Instantiate(&archive));
	auto* copy = dynamic_cast<BUrl*>(back.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_TRUE(*copy == url);
}

TEST(Url, RelativeReferencesResolveAsTheRfcSays)
{
	// RFC 3986, 5.4.
	const BUrl base("http://a/b/c/d;p?q");
	const std::pair<const char*, const char*> cases[] = {
		{"g", "http://a/b/c/g"},
		{"./g", "http://a/b/c/g"},
		{"g/", "http://a/b/c/g/"},
		{"/g", "http://a/g"},
		{"//g", "http://g"},
		{"?y", "http://a/b/c/d;p?y"},
		{"g?y", "http://a/b/c/g?y"},
		{"#s", "http://a/b/c/d;p?q#s"},
		{"g#s", "http://a/b/c/g#s"},
		{"", "http://a/b/c/d;p?q"},
		{".", "http://a/b/c/"},
		{"./", "http://a/b/c/"},
		{"..", "http://a/b/"},
		{"../g", "http://a/b/g"},
		{"../..", "http://a/"},
		{"../../g", "http://a/g"},
		{"../../../g", "http://a/g"},
		{"/./g", "http://a/g"},
		{"/../g", "http://a/g"},
		{"g.", "http://a/b/c/g."},
		{"..g", "http://a/b/c/..g"},
		{"./../g", "http://a/b/g"},
		{"g/./h", "http://a/b/c/g/h"},
		{"g/../h", "http://a/b/c/h"},
		{"g;x=1/../y", "http://a/b/c/y"},
		{"https://other/x/../y", "https://other/y"},
	};
	for (const auto& [relative, expected] : cases)
		EXPECT_STREQ(BUrl(base, relative).UrlString().String(), expected) << relative;
}

TEST(Url, EncodingAndDecoding)
{
	const struct {
		const char* text;
		bool strict;
		bool directory;
		const char* encoded;
	} cases[] = {
		{"a b&c=d/e", false, false, "a+b%26c%3Dd%2Fe"},
		{"a b&c=d/e", true, false, "a%20b%26c%3Dd%2Fe"},
		{"a b/c", true, true, "a%20b/c"},
		{"Grüße~._-", true, false, "Gr%C3%BC%C3%9Fe~._-"},
	};
	for (const auto& c : cases) {
		const BString encoded = BUrl::UrlEncode(c.text, c.strict, c.directory);
		EXPECT_STREQ(encoded.String(), c.encoded) << c.text;
		EXPECT_STREQ(BUrl::UrlDecode(encoded, c.strict).String(), c.text) << c.encoded;
	}
	// Sequences that are not a byte stay as they are.
	EXPECT_STREQ(BUrl::UrlDecode("100%", true).String(), "100%");
	EXPECT_STREQ(BUrl::UrlDecode("%zz%4", true).String(), "%zz%4");
	EXPECT_STREQ(BUrl::UrlDecode("a+b", true).String(), "a+b");
	EXPECT_STREQ(BUrl::UrlDecode("%41%42", true).String(), "AB");

	BUrl url("http://h/a b?c d");
	url.UrlEncode(true);
	EXPECT_STREQ(url.UrlString().String(), "http://h/a%20b?c%20d");
	url.UrlDecode(true);
	EXPECT_STREQ(url.Path().String(), "/a b");
}

TEST(Url, AnyTextIsTakenApartSafely)
{
	// Random bytes from URL characters: every part comes from the text,
	// and putting the parts together again gives the same URL.
	std::mt19937 random(21);
	const std::string alphabet = "htp:/@[]?#%:.-+ 09azAZ\t\x80\xff";
	for (int round = 0; round < 2000; round++) {
		std::string text;
		const int length = int(random() % 40);
		for (int i = 0; i < length; i++)
			text += alphabet[random() % alphabet.size()];
		BUrl url(text.c_str());
		EXPECT_STREQ(url.UrlString().String(), text.c_str());
		BUrl copy;
		copy.SetUrlString(url.UrlString());
		EXPECT_EQ(copy.IsValid(), url.IsValid()) << text;
		if (url.IsValid()) {
			EXPECT_TRUE(url.HasProtocol()) << text;
			EXPECT_LE(url.Port(), 65535) << text;
		}
	}
}

}  // namespace
