// The text catalogue as screens use it: lookups in each language, the language chosen by the
// device or by the player, and the catalogue's data itself.
#include <set>

#include "LocalisationFixture.hpp"
#include "localisation/CompositeFormat.hpp"
#include "localisation/textCatalogue.hpp"
#include "platform/net/Utf8.hpp"

namespace varnok::localisationtest {
namespace {

using CatalogueTest = LocalisationTest;

// Works in both directions: a row missing from a dictionary fails inside the loop, and the equal
// counts at the end then leave no room for a dictionary key without a row. Adding or removing a
// text means changing both 107s.
TEST_F(CatalogueTest, EveryKeyHasANonEmptyValidTextInAllFiveLanguages) {
  languageManager& texts = startCatalogue();
  std::set<std::string> keys;
  for (const CatalogueText& row : textCatalogue()) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(keys.insert(row.key).second) << "key listed twice";
    for (const auto* dictionary :
         {&texts.enDic, &texts.trDic, &texts.esDic, &texts.grDic, &texts.roDic}) {
      auto it = dictionary->find(row.key);
      // Fatal, because the next lines dereference the iterator.
      ASSERT_NE(it, dictionary->end());
      EXPECT_FALSE(it->second.empty());
      EXPECT_TRUE(utf8Valid(it->second)) << it->second;
    }
  }
  EXPECT_EQ(keys.size(), 107u);
  for (const auto* dictionary :
       {&texts.enDic, &texts.trDic, &texts.esDic, &texts.grDic, &texts.roDic})
    EXPECT_EQ(dictionary->size(), 107u);
}

TEST_F(CatalogueTest, LooksTextsUpInTheCurrentLanguage) {
  struct Case {
    int lang;
    const char* key;
    const char* text;
    const char* name;
  };
  // The numbers run 0 English, 1 Turkish, 2 Spanish, 3 Greek, 4 Romanian. The preference file
  // holds the same numbers, so reordering them would change the meaning of stored choices.
  const Case cases[] = {
      {0, "wintext", "LEVEL COMPLETED", "English"},
      {1, "ok", "TAMAM", "Turkish"},
      {1, "ratetext", "Varnok Ada Oyunlarini begeniyor musun?", "Turkish"},
      {2, "winnertext", "Eres el varnok", "Spanish"},
      {3, "ratetext", "Σας αρέσει να παίζετε Varnok Island Games?", "Greek"},
      {3, "1hour", "15 MIN", "Greek"},
      {4, "ratetext", "Îți place să joci Varnok Island Games?", "Romanian"},
      {4, "event4", "ALLSTAR", "Romanian"},
  };
  languageManager& texts = startCatalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    texts.setLanguage(c.lang);
    EXPECT_EQ(texts.GetText(c.key), c.text);
    EXPECT_EQ(texts.getSystemLanguage(), c.name);
  }
  // A translation is not the English text with another name on it.
  texts.setLanguage(3);
  EXPECT_NE(texts.GetText("loading"), texts.enDic.at("loading"));
}

TEST_F(CatalogueTest, KeyNotInTheCatalogueGivesEmptyTextInEveryLanguage) {
  languageManager& texts = startCatalogue();
  // A miss gives an empty string, not an error. "Loading" differs from the existing key "loading"
  // in case alone.
  for (int lang = 0; lang < 5; ++lang) {
    texts.setLanguage(lang);
    EXPECT_EQ(texts.GetText("name"), "") << lang;
    EXPECT_EQ(texts.GetText(""), "") << lang;
    EXPECT_EQ(texts.GetText("Loading"), "") << "keys are case-sensitive";
  }
}

TEST_F(CatalogueTest, DeviceLanguageChoosesTheDefaultWhileNothingIsStored) {
  struct Case {
    const char* device;
    int lang;
    const char* name;
    const char* yes;
  };
  const Case cases[] = {
      {"Greek", 3, "Greek", "ΝΑΙ"},     {"German", 0, "English", "YES"},
      {"Unknown", 0, "English", "YES"}, {"Turkish", 1, "Turkish", "EVET"},
      {"Spanish", 2, "Spanish", "SÍ"},  {"Romanian", 4, "Romanian", "DA"},
      {"English", 0, "English", "YES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // Without a new world, the catalogue of the row before would stay the one in use.
    openApp();
    languageManager& texts = startCatalogue(c.device);
    EXPECT_EQ(texts.currentLang, c.lang);
    EXPECT_EQ(texts.getSystemLanguage(), c.name);
    EXPECT_EQ(texts.GetText("yes"), c.yes);
    // storedLanguage reads the file through a store of its own, so it sees what was written, not
    // what the live store holds. A default written there would count as a choice at the next start
    // and outrank the device language.
    EXPECT_FALSE(storedLanguage()) << "a default is not a choice";
  }
}

TEST_F(CatalogueTest, StoredChoiceSurvivesARestartWhateverTheDevice) {
  startCatalogue("Greek").setLanguage(1);
  // Read before openApp replaces the live store, so setLanguage itself must have written the 1.
  EXPECT_EQ(storedLanguage(), 1) << "flushed at once";

  openApp();
  languageManager& texts = startCatalogue("Greek");
  EXPECT_EQ(texts.currentLang, 1);
  EXPECT_EQ(texts.GetText("no"), "HAYIR");
  EXPECT_EQ(texts.getSystemLanguage(), "Turkish");
}

TEST_F(CatalogueTest, StoredLanguageOutsideTheFiveReadsAsEnglish) {
  // -1 and 5 lie just outside 0 to 4. The device is Turkish so that the possible fallbacks differ:
  // EVET would mean the device language, YES means English.
  for (int stored : {-1, 5, 99}) {
    SCOPED_TRACE(stored);
    openApp();
    prefs->setInt("GAMELANGUAGE", stored);
    languageManager& texts = startCatalogue("Turkish");
    EXPECT_EQ(texts.GetText("yes"), "YES");
    EXPECT_EQ(texts.getSystemLanguage(), "English");
  }
}

TEST_F(CatalogueTest, StoredLanguageOfTheWrongKindReadsAsNeverChosen) {
  // The string "2" is not converted to Spanish. It counts as nothing stored, so the device decides
  // and Romanian gives 4; an integer out of range gives English instead.
  prefs->setString("GAMELANGUAGE", "2");
  EXPECT_EQ(startCatalogue("Romanian").currentLang, 4);
}

TEST_F(CatalogueTest, SecondCatalogueRemovesItselfAndTheFirstStaysInUse) {
  languageManager& first = startCatalogue();
  first.setLanguage(2);
  GameObject* secondObject = world->createObject("languageManager (copy)");
  // No frame runs before the checks, so the second catalogue has to give way while it is being
  // added.
  secondObject->addComponent<languageManager>();

  EXPECT_EQ(languageManager::instance.get(), &first);
  EXPECT_TRUE(secondObject->isPendingDestroy());
  EXPECT_TRUE(first.gameObject().keptAcrossLoads());
  EXPECT_EQ(languageManager::instance->GetText("no"), "NO");
  EXPECT_EQ(languageManager::instance->currentLang, 2);
}

TEST_F(CatalogueTest, TimeFormatsFillInEachLanguage) {
  struct Case {
    int lang;
    const char* key;
    long long first, second;
    const char* text;
  };
  // The first number is printed as it is, the second with at least two digits: 2 and 5 give "2m
  // 05s", and 100 keeps its three digits.
  const Case cases[] = {
      {0, "timeformat1", 2, 5, "2m 05s"},      {4, "timeformat2", 3, 7, "3o 07m"},
      {1, "timeformat3", 12, 23, "12g 23s"},   {3, "timeformat1", 0, 0, "0λ 00δ"},
      {2, "timeformat2", 100, 59, "100h 59m"}, {3, "timeformat3", 1, 4, "1η 04ώ"},
  };
  languageManager& texts = startCatalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    texts.setLanguage(c.lang);
    EXPECT_EQ(formatText(texts.GetText(c.key), {c.first, c.second}), c.text);
  }
}

TEST(CompositeFormat, CopiesWhatItDoesNotFillAndNeverFails) {
  struct Case {
    const char* format;
    const char* text;
  };
  // The arguments are 7 and 42, counted from zero, so {1:D3} gives 042. Doubled braces come out
  // single; a missing argument, another format letter or a malformed item is copied unchanged.
  const Case cases[] = {
      {"{0}/{1:D3}", "7/042"},
      {"{1:d2}-{0:D2}", "42-07"},
      {"{{0}} {0}", "{0} 7"},
      {"{2:D2} {0", "{2:D2} {0"},  // no third argument; unclosed brace
      {"{0:X2} {a} {}", "{0:X2} {a} {}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatText(c.format, {7, 42}), c.text) << c.format;
  // The width counts digits without the sign, so -5 under D2 becomes -05.
  EXPECT_EQ(formatText("{0:D2}", {-5}), "-05");
  // The smallest 64-bit value is written as a subtraction because its magnitude does not fit the
  // type, which also means plain negation cannot yield its digits.
  EXPECT_EQ(formatText("{0:D1}", {-9223372036854775807LL - 1}), "-9223372036854775808");
}

}  // namespace
}  // namespace varnok::localisationtest
