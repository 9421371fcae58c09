/*
 * Builds GEDCOM texts in memory that are byte for byte the same for the same arguments. Realistic
 * passes one Random to a Writer and to the record functions, which append whole records to a
 * shared string until the target size is reached. Every draw advances that one state, so adding,
 * removing or reordering a draw changes all the text after it. The other generators build extreme
 * texts, such as a single line without an end, or runs of blank lines; InvalidFromSecondCharacter
 * makes its text by damaging the output of Realistic.
 */
#include "GeneratedDocuments.h"

#include <array>
#include <string_view>

namespace GeneratedDocuments {

namespace {

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
	explicit Random(std::uint64_t seed) noexcept : state(seed) {
	}

	std::uint64_t Next() noexcept {
		std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
		z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
		z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
		return z ^ (z >> 31);
	}

	// 0 to bound - 1.
	int Below(int bound) noexcept {
		// The bound must be above 0, since a bound of 0 would divide by zero.
		return static_cast<int>(Next() % static_cast<std::uint64_t>(bound));
	}

	// True in percent cases out of 100.
	bool Chance(int percent) noexcept {
		// Takes one draw whatever the percentage, so changing a percentage does not by itself
		// shift the sequence.
		return Below(100) < percent;
	}

	template <typename T, std::size_t n>
	const T &Pick(const std::array<T, n> &items) noexcept {
		return items[static_cast<std::size_t>(Below(static_cast<int>(n)))];
	}

private:
	std::uint64_t state;
};

// About a quarter of the names and places are written with letters beyond
// ASCII, as in exports from European and American family trees. All of them
// are in Latin-1 as well, so the 8-bit documents carry the same names.
constexpr std::array<std::string_view, 32> givenNames = {
	"John", "Mary", "William", "Elizabeth", "James", "Anna", "Charles", "Margaret",
	"Thomas", "Sarah", "George", "Catherine", "Henry", "Johanna", "Peter", "Maria",
	"Joseph", "Emma", "Karl", "Ingrid", "Lars", "Kristina", "Hans", "Martha",
	"Jérôme", "Zoë", "Björn", "Åsa", "Søren", "José", "Ramón", "Françoise",
};

constexpr std::array<std::string_view, 32> surnames = {
	"Smith", "Johnson", "Brown", "Taylor", "Anderson", "Hansen", "Larsen", "Miller",
	"Wilson", "Moore", "Jackson", "Martin", "Lee", "Walker", "Hall", "Allen",
	"Young", "King", "Wright", "Scott", "Green", "Baker", "Adams", "Nelson",
	"Müller", "Sørensen", "Núñez", "Öberg", "Lefèvre", "Jääskeläinen", "Groß", "Nyström",
};

constexpr std::array<std::string_view, 16> places = {
	"Boston, Suffolk, Massachusetts, USA", "London, Middlesex, England", "Dublin, Ireland",
	"Sparks, Washoe Co., NV", "Toronto, Ontario, Canada", "Oslo, Norway", "Hamburg, Germany",
	"Springfield, Illinois, USA", "Cork, Ireland", "Bergen, Hordaland, Norway",
	"Löderup, Malmöhus Län, Sweden", "Zürich, Switzerland", "Québec, Canada",
	"Málaga, Andalucía, Spain", "Århus, Denmark", "Göteborg, Sweden",
};

constexpr std::array<std::string_view, 12> months = {
	"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};

constexpr std::array<std::string_view, 16> noteWords = {
	"the", "family", "moved", "to", "farm", "in", "spring", "records", "show", "that",
	"he", "she", "was", "baptised", "parish", "church",
};

constexpr std::array<std::string_view, 5> dateEscapes = {
	"@#DJULIAN@", "@#DGREGORIAN@", "@#DFRENCH R@", "@#DHEBREW@", "@#DJULIAN@",
};

constexpr std::array<std::string_view, 6> eventTags = {
	"BAPM", "BURI", "CHR", "OCCU", "RESI", "EMIG",
};

// Writes lines in one encoding and one line-end convention. Texts are given
// in UTF-8 and converted here.
class Writer {
public:
	// Keeps references to the string and the generator, so both must outlive the writer.
	Writer(std::string &out_, TextEncoding encoding_, LineEnd lineEnd_, Random &random_) noexcept :
		out(out_), encoding(encoding_), lineEnd(lineEnd_ == LineEnd::CrLf ? "\r\n" : "\n"), random(random_) {
	}

	void Begin(int level) {
		// Writes a single digit, so the level must be 0 to 9.
		out += static_cast<char>('0' + level);
		out += ' ';
	}

	void Text(std::string_view utf8) {
		if (encoding == TextEncoding::Latin1)
			AppendLatin1(utf8);
		else
			out += utf8;
	}

	void Number(long long value) {
		out += std::to_string(value);
	}

	void End() {
		out += lineEnd;
	}

	void Line(int level, std::string_view utf8) {
		Begin(level);
		Text(utf8);
		End();
	}

	void Xref(char kind, int id) {
		out += '@';
		out += kind;
		Number(id);
		out += '@';
	}

	void GivenName() {
		// The encoding is tested first, so Latin-1 and UTF-8 texts take no draw here. They
		// therefore follow the same sequence and hold the same records for the same seed and
		// target, up to the point where the longer text reaches its size.
		if (encoding == TextEncoding::ShiftJis && random.Chance(60))
			Kana(2 + random.Below(3));
		else
			Text(random.Pick(givenNames));
	}

	void Surname() {
		if (encoding == TextEncoding::ShiftJis && random.Chance(60))
			Kanji(1 + random.Below(3));
		else
			Text(random.Pick(surnames));
	}

	void Place() {
		if (encoding == TextEncoding::ShiftJis && random.Chance(60)) {
			Kanji(2 + random.Below(2));
			out += ", ";
			Kanji(2);
			out += ", Japan";
		} else {
			Text(random.Pick(places));
		}
	}

	void Date() {
		// Of 100 shapes, 0 to 7 put a calendar escape first, 8 to 15 write ABT, 16 to 19 open a
		// BET ... AND range, and the other 80 add nothing. The final year is drawn apart from the
		// first year of a range, so it can be the earlier one.
		const int shape = random.Below(100);
		if (shape < 8) {
			Text(random.Pick(dateEscapes));
			out += ' ';
		} else if (shape < 16) {
			out += "ABT ";
		} else if (shape < 20) {
			out += "BET ";
			Number(1600 + random.Below(380));
			out += " AND ";
		}
		if (random.Chance(80)) {
			// Stops at 28, so the day exists in every month, February included.
			Number(1 + random.Below(28));
			out += ' ';
			Text(random.Pick(months));
			out += ' ';
		}
		Number(1600 + random.Below(420));
	}

	void Words(int count) {
		for (int i = 0; i < count; i++) {
			if (i > 0)
				out += ' ';
			Text(random.Pick(noteWords));
		}
	}

	void Hex(int digits) {
		static constexpr char hexDigits[] = "0123456789ABCDEF";
		for (int i = 0; i < digits; i++)
			out += hexDigits[random.Below(16)];
	}

private:
	// Katakana: lead byte 0x83, trail 0x40 to 0x93 without 0x7F.
	void Kana(int count) {
		for (int i = 0; i < count; i++) {
			int trail = 0x40 + random.Below(0x54);
			// Moving the upper draws up by one steps over 0x7F without making any trail more
			// likely: a draw of 0x3E gives 0x7E and 0x3F gives 0x80.
			if (trail >= 0x7F)
				trail++;
			out += static_cast<char>(0x83);
			out += static_cast<char>(trail);
		}
	}

	// Level 1 kanji: lead 0x89 to 0x97, trail 0x40 to 0xFC without 0x7F.
	// Trail bytes include "@" and "\", as real Shift-JIS text does.
	void Kanji(int count) {
		for (int i = 0; i < count; i++) {
			// The highest draw, 0xBB, gives 0xFB and is moved up to 0xFC.
			int trail = 0x40 + random.Below(0xBC);
			if (trail >= 0x7F)
				trail++;
			out += static_cast<char>(0x89 + random.Below(0x0F));
			out += static_cast<char>(trail);
		}
	}

	void AppendLatin1(std::string_view utf8) {
		for (std::size_t i = 0; i < utf8.size(); i++) {
			const unsigned char lead = static_cast<unsigned char>(utf8[i]);
			if (lead < 0x80) {
				out += static_cast<char>(lead);
			} else if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
				// Joins the low five bits of the lead with the low six of the next byte: "é" is C3
				// A9, so 0x03 shifted by six is 0xC0, and with 0x29 it becomes 0xE9.
				const int codePoint = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
				out += codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
				// The second byte is used up. Without this step it would be read as a lead and add
				// a "?".
				i++;
			} else {
				// Takes one byte only, so a three-byte character becomes three "?".
				out += '?';
			}
		}
	}

	std::string &out;
	TextEncoding encoding;
	// Views a string literal, so it stays valid for the life of the program.
	std::string_view lineEnd;
	Random &random;
};

void Header(Writer &w) {
	w.Line(0, "HEAD");
	w.Line(1, "SOUR Kintrellis");
	w.Line(2, "VERS 0.5");
	w.Line(1, "GEDC");
	w.Line(2, "VERS 5.5.1");
	w.Line(2, "FORM LINEAGE-LINKED");
	w.Line(1, "CHAR UTF-8");
	w.Line(1, "SUBM @U1@");
	w.Line(0, "@U1@ SUBM");
	w.Line(1, "NAME Generated Family Tree");
}

void Event(Writer &w, Random &random, std::string_view tag) {
	w.Line(1, tag);
	w.Begin(2);
	w.Text("DATE ");
	w.Date();
	w.End();
	if (random.Chance(85)) {
		w.Begin(2);
		w.Text("PLAC ");
		w.Place();
		w.End();
		// The map lies inside the place branch because its level 3 needs the level 2 PLAC line
		// above it.
		if (random.Chance(25)) {
			w.Line(3, "MAP");
			w.Begin(4);
			w.Text("LATI N");
			w.Number(random.Below(90));
			w.Text(".");
			w.Number(random.Below(10000));
			w.End();
			w.Begin(4);
			w.Text("LONG W");
			w.Number(random.Below(180));
			w.Text(".");
			w.Number(random.Below(10000));
			w.End();
		}
	}
}

void Note(Writer &w, Random &random) {
	w.Begin(1);
	w.Text("NOTE ");
	w.Words(8 + random.Below(20));
	w.End();
	const int continuations = random.Below(4);
	for (int i = 0; i < continuations; i++) {
		w.Begin(2);
		w.Text(random.Chance(50) ? "CONC " : "CONT ");
		w.Words(5 + random.Below(20));
		w.End();
	}
}

// families and sources are the highest ids that links may name, not counts of records written so
// far, so a link can point ahead to a later record. Both must be at least 1.
void Individual(Writer &w, Random &random, int id, int families, int sources) {
	w.Begin(0);
	w.Xref('I', id);
	w.Text(" INDI");
	w.End();
	w.Begin(1);
	w.Text("NAME ");
	w.GivenName();
	w.Text(" /");
	w.Surname();
	w.Text("/");
	w.End();
	w.Begin(2);
	w.Text("GIVN ");
	w.GivenName();
	w.End();
	w.Begin(2);
	w.Text("SURN ");
	w.Surname();
	w.End();
	w.Line(1, random.Chance(50) ? "SEX M" : "SEX F");
	Event(w, random, "BIRT");
	if (random.Chance(60))
		Event(w, random, "DEAT");
	if (random.Chance(40))
		Event(w, random, random.Pick(eventTags));
	const int links = 1 + random.Below(3);
	for (int i = 0; i < links; i++) {
		w.Begin(1);
		// The first link is to the family as a child, and the one or two that may follow are to
		// families as a spouse.
		w.Text(i == 0 ? "FAMC " : "FAMS ");
		w.Xref('F', 1 + random.Below(families));
		w.End();
	}
	if (random.Chance(80)) {
		w.Begin(1);
		w.Text("_UID ");
		w.Hex(32);
		w.End();
	}
	if (random.Chance(30)) {
		w.Begin(1);
		w.Text("SOUR ");
		w.Xref('S', 1 + random.Below(sources));
		w.End();
		w.Begin(2);
		w.Text("PAGE Vol. ");
		w.Number(1 + random.Below(40));
		w.Text(", p. ");
		w.Number(1 + random.Below(900));
		w.End();
		w.Line(2, "DATA");
		w.Begin(3);
		w.Text("TEXT ");
		w.Words(6 + random.Below(10));
		w.End();
	}
	if (random.Chance(20))
		Note(w, random);
	w.Line(1, "CHAN");
	w.Begin(2);
	w.Text("DATE ");
	w.Date();
	w.End();
	w.Begin(3);
	w.Text("TIME ");
	// Number does not pad, so each part starts at 10 to keep two digits: hours 10 to 23, minutes
	// and seconds 10 to 59.
	w.Number(10 + random.Below(14));
	w.Text(":");
	w.Number(10 + random.Below(50));
	w.Text(":");
	w.Number(10 + random.Below(50));
	w.End();
}

void Family(Writer &w, Random &random, int id, int individuals) {
	w.Begin(0);
	w.Xref('F', id);
	w.Text(" FAM");
	w.End();
	w.Begin(1);
	w.Text("HUSB ");
	// Husband, wife and children are drawn independently, so one id can appear more than once in a
	// family.
	w.Xref('I', 1 + random.Below(individuals));
	w.End();
	w.Begin(1);
	w.Text("WIFE ");
	w.Xref('I', 1 + random.Below(individuals));
	w.End();
	const int children = random.Below(6);
	for (int i = 0; i < children; i++) {
		w.Begin(1);
		w.Text("CHIL ");
		w.Xref('I', 1 + random.Below(individuals));
		w.End();
	}
	if (random.Chance(70))
		Event(w, random, "MARR");
	if (random.Chance(15))
		w.Line(1, "_MSTAT Married");
}

void Source(Writer &w, int id) {
	w.Begin(0);
	w.Xref('S', id);
	w.Text(" SOUR");
	w.End();
	w.Begin(1);
	w.Text("TITL Parish register of ");
	w.Place();
	w.End();
	w.Line(1, "REPO @R1@");
}

}

int CodePageOf(TextEncoding encoding) noexcept {
	switch (encoding) {
	case TextEncoding::Utf8:
		return 65001;
	case TextEncoding::ShiftJis:
		return 932;
	default:
		// BenchMain takes 0 to mean an 8-bit document and picks the baselines by it.
		return 0;
	}
}

std::string Realistic(std::size_t targetBytes, TextEncoding encoding, LineEnd lineEnd, std::uint64_t seed) {
	std::string out;
	// The loop stops only after a whole record, so the text passes the target; the extra room is
	// for that and the trailer.
	out.reserve(targetBytes + 4096);
	Random random(seed);
	Writer w(out, encoding, lineEnd, random);
	Header(w);
	// Roughly 600 bytes per individual; the ids point across the whole file.
	const int individuals = static_cast<int>(targetBytes / 600) + 10;
	// For 1,000,000 bytes there are 1676 individuals, 839 families and 34 sources. The added 1
	// keeps both bounds above 0 for small targets, as Below needs.
	const int families = individuals / 2 + 1;
	const int sources = individuals / 50 + 1;
	int nextIndividual = 1;
	int nextFamily = 1;
	int nextSource = 1;
	while (out.size() < targetBytes) {
		Individual(w, random, nextIndividual++, families, sources);
		// The counter has already moved on: family 1 follows individual 1, and source 1 follows
		// individual 49.
		if (nextIndividual % 2 == 0)
			Family(w, random, nextFamily++, individuals);
		if (nextIndividual % 50 == 0)
			Source(w, nextSource++);
	}
	w.Line(0, "TRLR");
	return out;
}

std::string OneLongLine(std::size_t targetBytes) {
	std::string out = "0 NOTE ";
	out.reserve(targetBytes);
	Random random(7);
	// Draws from 0x20 to 0x7E, so at signs occur but never a line end, and the whole text stays
	// one line.
	while (out.size() < targetBytes)
		out += static_cast<char>(0x20 + random.Below(0x5F));
	return out;
}

std::string InvalidFromSecondCharacter(std::size_t targetBytes) {
	const std::string realistic = Realistic(targetBytes, TextEncoding::Latin1, LineEnd::Lf, 3);
	std::string out;
	out.reserve(realistic.size());
	for (std::size_t i = 0; i < realistic.size(); i++) {
		out += realistic[i];
		// Drops the space that follows the level digit of every line.
		const bool lineStart = i == 0 || realistic[i - 1] == '\n';
		// "0 HEAD" becomes "0HEAD". Skipping the space here also means that the next byte copied
		// is not taken for a line start.
		if (lineStart && i + 1 < realistic.size() && realistic[i + 1] == ' ')
			i++;
	}
	return out;
}

std::string EscapesWithLongAtRuns(std::size_t targetBytes) {
	std::string out;
	out.reserve(targetBytes + 20000);
	Random random(11);
	int id = 1;
	while (out.size() < targetBytes) {
		out += "0 @I" + std::to_string(id++) + "@ INDI\n1 BIRT\n2 DATE @#D";
		// 200 to 4199 pairs make a run of 400 to 8398 bytes inside one escape, which closes only
		// after the X. The 20000 bytes reserved above cover one such record past the target.
		const int pairs = 200 + random.Below(4000);
		for (int i = 0; i < pairs; i++)
			out += "@@";
		out += "X@ 12 JAN 1700\n";
	}
	out += "0 TRLR\n";
	return out;
}

std::string CarriageReturnsOnly(std::size_t targetBytes) {
	// Every byte is a line end of its own, which gives the most lines for the size.
	return std::string(targetBytes, '\r');
}

std::string BlankLineRuns(std::size_t targetBytes, std::uint64_t seed) {
	static constexpr std::array<std::string_view, 8> lines = {
		"0 @I1@ INDI", "1 NAME Anna /Berg/", "1NAME broken", "2 DATE @#DJULIAN@ 1700", "1 NOTE open @I2", "2 DATE @#D@@",
		"0 TRLR", "x",
	};
	static constexpr std::array<std::string_view, 3> lineEnds = {"\n", "\r", "\r\n"};
	std::string out;
	out.reserve(targetBytes + 20000);
	Random random(seed);
	while (out.size() < targetBytes) {
		const int records = random.Below(4);
		for (int i = 0; i < records; i++) {
			out += random.Pick(lines);
			// Each record draws its own line end, so the three kinds mix within one text.
			out += random.Pick(lineEnds);
		}
		// One kind serves the whole run. When a record ended in CR and the run is of LF, the first
		// LF joins that CR into a single line end.
		const std::string_view blankLine = random.Pick(lineEnds);
		// About three runs in ten have up to 5999 blank lines and the rest at most 4. A round may
		// add nothing at all, and the loop then simply draws again.
		const int blanks = random.Chance(30) ? random.Below(6000) : random.Below(5);
		for (int i = 0; i < blanks; i++)
			out += blankLine;
	}
	return out;
}

}
