// convert_to_utf8 and convert_from_utf8: whole texts, texts that do not fit,
// characters the other set lacks, and conversions that do not exist.
#include <UTF8.h>

#include <gtest/gtest.h>

#include <string>

TEST(ConvertUtf8Test, ConvertsBothWays)
{
	struct Case {
		const char* what;
		uint32 encoding;
		std::string other;
		std::string utf8;
	};
	const Case cases[] = {
		{"Latin-1", B_ISO1_CONVERSION, "caf\xe9", "caf\xc3\xa9"},
		{"Latin-9's euro", B_ISO15_CONVERSION, "\xa4 5", "\xe2\x82\xac 5"},
		{"Windows 1252's quotes", B_MS_WINDOWS_CONVERSION, "\x93q\x94",
			"\xe2\x80\x9cq\xe2\x80\x9d"},
		{"KOI8-R", B_KOI8R_CONVERSION, "\xf0\xf2", "\xd0\x9f\xd0\xa0"},
		{"UCS-2, big-endian", B_UNICODE_CONVERSION, std::string("\x00\x41\x20\xac", 4),
			"A\xe2\x82\xac"},
		{"Shift-JIS", B_SJIS_CONVERSION, "\x82\xa0", "\xe3\x81\x82"},
		{"plain ASCII", B_MAC_ROMAN_CONVERSION, "plain", "plain"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		char buffer[64];
		int32 sourceLength = int32(c.other.size());
		int32 destLength = sizeof buffer;
		int32 state = 0;
		ASSERT_EQ(
			convert_to_utf8(c.encoding, c.other.data(), &sourceLength, buffer, &destLength, &state),
			B_OK);
		EXPECT_EQ(sourceLength, int32(c.other.size()));
		EXPECT_EQ(std::string(buffer, size_t(destLength)), c.utf8);

		sourceLength = int32(c.utf8.size());
		destLength = sizeof buffer;
		ASSERT_EQ(convert_from_utf8(
					  c.encoding, c.utf8.data(), &sourceLength, buffer, &destLength, &state),
			B_OK);
		EXPECT_EQ(sourceLength, int32(c.utf8.size()));
		EXPECT_EQ(std::string(buffer, size_t(destLength)), c.other);
	}
}

TEST(ConvertUtf8Test, WhatDoesNotFitOrHasNoPlaceIsSaid)
{
	// Only whole characters are written: the rest is left for the next call.
	const std::string utf8 = "\xc3\xa9\xc3\xa9\xc3\xa9";
	char buffer[16];
	int32 sourceLength = int32(utf8.size());
	int32 destLength = 2;
	int32 state = 0;
	ASSERT_EQ(convert_from_utf8(
				  B_ISO1_CONVERSION, utf8.data(), &sourceLength, buffer, &destLength, &state),
		B_OK);
	EXPECT_EQ(sourceLength, 4);
	EXPECT_EQ(std::string(buffer, size_t(destLength)), "\xe9\xe9");

	// A character Latin-1 has no place for becomes the substitute.
	const std::string euro = "1\xe2\x82\xac";
	sourceLength = int32(euro.size());
	destLength = sizeof buffer;
	ASSERT_EQ(convert_from_utf8(
				  B_ISO1_CONVERSION, euro.data(), &sourceLength, buffer, &destLength, &state, '?'),
		B_OK);
	EXPECT_EQ(sourceLength, int32(euro.size()));
	EXPECT_EQ(std::string(buffer, size_t(destLength)), "1?");

	// A byte that is no character of the source set, the same way.
	const std::string sjis = "a\xff";
	sourceLength = int32(sjis.size());
	destLength = sizeof buffer;
	ASSERT_EQ(
		convert_to_utf8(B_SJIS_CONVERSION, sjis.data(), &sourceLength, buffer, &destLength, &state),
		B_OK);
	EXPECT_EQ(std::string(buffer, size_t(destLength)), "a\x1a");

	sourceLength = 1;
	destLength = sizeof buffer;
	EXPECT_EQ(convert_to_utf8(999, "a", &sourceLength, buffer, &destLength, &state), B_ERROR);
	EXPECT_EQ(convert_from_utf8(999, "a", &sourceLength, buffer, &destLength, &state), B_ERROR);
}
