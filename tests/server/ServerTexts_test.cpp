// The server's texts in the player's language: popups, refusals, banners and event titles as the
// game receives them for each `lang`, the fallback to English, and the catalogue's completeness.
#include "ServerFixture.hpp"
#include "platform/net/Utf8.hpp"
#include "settings/ServerSettings.hpp"
#include "settings/SettingsFile.hpp"

namespace varnok::servertest {
namespace {

// Two my-games events: one whose operator titled it in Turkish, Greek and Romanian (not in
// Spanish), and one without a title at all.
constexpr const char* kTitledEvents =
    "request_salt = abcdefgh\n"
    "event.1.kind = 14\nevent.1.scenes = 5-6\nevent.1.start = 2025-01-06\nevent.1.period = 86400\n"
    "event.1.title = CUP NIGHT\nevent.1.title.tr = KUPA GECESİ\nevent.1.title.el = ΒΡΑΔΙΑ "
    "ΚΥΠΕΛΛΟΥ\n"
    "event.1.title.ro = SEARA CUPEI\n"
    "event.2.kind = 16\nevent.2.scenes = 7\nevent.2.start = 2025-01-06\nevent.2.period = 86400\n";

// Fixture for requests whose lang field is the thing under test. SetUp fills in the events and the
// clock before the server starts. The postIn overloads then send correctly signed requests with
// whatever lang fields a test wants, where the inherited post() always sends English.
class ServerTexts : public ServerTest {
 protected:
  void SetUp() override {
    // Only the events are taken from the parsed text. The salt and minimum version stay those of
    // ServerTest, so keys are still made with kSalt and not with the request_salt line above.
    settings.events = readServerSettings(SettingsFile::parse(kTitledEvents, "test")).events;
    // 1000 seconds into the first 86400-second period of both events, which start at kMonday, so
    // both are running.
    now = kMonday + 1000;
    // Has to come last: the base SetUp builds the dispatcher from settings, so events assigned
    // later would miss the start.
    ServerTest::SetUp();
  }

  // A request as the game sends it, with `languages` as its lang fields (none, one or several).
  HttpReply postIn(const FormFields& languages, const std::string& uuid,
                   const std::string& endpoint, const FormFields& own = {},
                   const std::string& version = "1.2.0") {
    // The signed value joins the endpoint's signed fields in the order of signedFields(), not in
    // the order of own. For wsEventNewGame with gameType 14, point 0 and flag 1 it is "141"; point
    // is left out. An endpoint missing from that table makes at() throw, so unknown endpoints must
    // go through postBody.
    std::string value;
    for (const std::string& name : signedFields().at(endpoint))
      for (const auto& [n, v] : own)
        if (n == name) value += v;
    FormFields f{{"uuid", uuid},
                 {"mobile", "AND"},
                 {"country", "GB"},
                 {"version", version},
                 {"key", requestKey(uuid, kSalt, value, endpoint)}};
    // lang is no input of requestKey, so leaving it out, damaging it or doubling it keeps the key
    // genuine, and a refusal can't be blamed on the signature.
    f.insert(f.end(), languages.begin(), languages.end());
    f.insert(f.end(), own.begin(), own.end());
    return postBody(endpoint, encodeForm(f));
  }
  HttpReply postIn(const std::string& lang, const std::string& uuid, const std::string& endpoint,
                   const FormFields& own = {}, const std::string& version = "1.2.0") {
    // An empty lang still sends the field, with an empty value. Sending no lang at all takes the
    // other overload with an empty list.
    return postIn(fields({{"lang", lang}}), uuid, endpoint, own, version);
  }

  std::string eventRowTitle(const std::string& lang, int kind) {
    // Copied into a local because data() refers into the temporary reply, which is gone after this
    // statement.
    json lists = postIn(lang, "ann", "wsMyGames").data();
    // Only ann's active games are searched, so she must have entered the event first. Without a
    // matching row the test fails and gets an empty title.
    for (const json& row : lists["active"])
      if (row["gameType"] == kind) return row["gameTitle"];
    ADD_FAILURE() << "no event row of kind " << kind << " in " << lists.dump();
    return {};
  }
};

// What one value of lang must produce, as complete texts with the player names already filled in.
struct SaidIn {
  const char* lang;
  const char* errorTitle;
  const char* okButton;
  const char* searchTooShort;
  const char* updateTitle;
  const char* updateButton;
  const char* invitationSent;
  const char* banner;
  // Title of event 14: the operator's title for the language, or the plain event.1.title where
  // there is none, as for Spanish.
  const char* titledEvent;
  // Title of event 16, which has no title in the settings, so the server's own word for an event
  // is expected.
  const char* untitledEvent;
};

const SaidIn kSaidIn[] = {
    {"English", "Error", "OK", "Write at least 4 characters to search.", "Update", "UPDATE",
     "Your invitation to bobby has been sent.", "annabel invites you to a game.", "CUP NIGHT",
     "EVENT"},
    {"Turkish", "Hata", "TAMAM", "Aramak için en az 4 karakter yaz.", "Güncelleme", "GÜNCELLE",
     "bobby adlı oyuncuya davetin gönderildi.", "annabel seni bir oyuna davet ediyor.",
     "KUPA GECESİ", "ETKİNLİK"},
    {"Spanish", "Error", "OK", "Escribe al menos 4 caracteres para buscar.", "Actualización",
     "ACTUALIZAR", "Se ha enviado tu invitación a bobby.", "annabel te invita a una partida.",
     "CUP NIGHT", "EVENTO"},
    {"Greek", "Σφάλμα", "OK", "Γράψτε τουλάχιστον 4 χαρακτήρες για αναζήτηση.", "Ενημέρωση",
     "ΕΝΗΜΕΡΩΣΗ", "Η πρόσκλησή σας στάλθηκε στον χρήστη bobby.",
     "Ο χρήστης annabel σας προσκαλεί σε ένα παιχνίδι.", "ΒΡΑΔΙΑ ΚΥΠΕΛΛΟΥ", "ΕΚΔΗΛΩΣΗ"},
    {"Romanian", "Eroare", "OK", "Scrie cel puțin 4 caractere pentru a căuta.", "Actualizare",
     "ACTUALIZEAZĂ", "Invitația ta către bobby a fost trimisă.", "annabel te invită la un joc.",
     "SEARA CUPEI", "EVENIMENT"},
    // The fallback: a language the game does not have reads as English.
    {"Klingon", "Error", "OK", "Write at least 4 characters to search.", "Update", "UPDATE",
     "Your invitation to bobby has been sent.", "annabel invites you to a game.", "CUP NIGHT",
     "EVENT"},
};

TEST_F(ServerTexts, RefusalsPopupsBannersAndEventTitlesAreInTheRequestsLanguage) {
  // The expected texts contain "annabel" and "bobby", and wsGameInvite looks the player up by
  // name, so both renames must precede the loop.
  ok("ann", "wsSettings", fields({{"nusername", "annabel"}}));
  ok("bob", "wsSettings", fields({{"nusername", "bobby"}}));
  ok("ann", "wsEventNewGame",
     fields({{"gameType", "14"}, {"point", "0"}, {"flag", "1"}}));  // the team event
  ok("ann", "wsEventNewGame", fields({{"gameType", "16"}, {"point", "0"}, {"flag", "0"}}));
  const std::string bobId = std::to_string(userId("bob"));

  // All languages run against the same server and players with the clock standing still, so each
  // step must give the same outcome when repeated, differing only in its wording.
  for (const SaidIn& said : kSaidIn) {
    SCOPED_TRACE(said.lang);
    // "abc" has three characters, one short of the minimum the message names.
    json refusal =
        postIn(said.lang, "ann", "wsFriendSearch", fields({{"username", "abc"}})).body["error"];
    EXPECT_EQ(refusal["errCode"], "4");
    EXPECT_EQ(refusal["title"], said.errorTitle);
    EXPECT_EQ(refusal["message"], said.searchTooShort);
    EXPECT_EQ(refusal["btnText"], said.okButton);

    // 1.0.0 is below the fixture's minVersion of 1.2.0, which turns even wsMain into the update
    // popup.
    json update = postIn(said.lang, "ann", "wsMain", {}, "1.0.0").body["error"];
    EXPECT_EQ(update["errCode"], "99");
    EXPECT_EQ(update["action"], "update");
    EXPECT_EQ(update["title"], said.updateTitle);
    EXPECT_EQ(update["btnText"], said.updateButton);

    // The same invitation again is a success that opens no second duel, so each language sees it.
    EXPECT_EQ(
        postIn(said.lang, "ann", "wsGameInvite", fields({{"username", "bobby"}})).data()["message"],
        said.invitationSent);
    json banner =
        postIn(said.lang, "bob", "wsNotification", fields({{"userId", bobId}, {"id", "0"}})).data();
    EXPECT_EQ(banner["show"], true);
    EXPECT_EQ(banner["message"], said.banner);

    EXPECT_EQ(eventRowTitle(said.lang, 14), said.titledEvent);
    EXPECT_EQ(eventRowTitle(said.lang, 16), said.untitledEvent);
  }
}

TEST_F(ServerTexts, AReadableLangChoosesItsLanguageAndAnUnknownOneReadsAsEnglish) {
  const std::string english = "Write at least 4 characters to search.";
  const std::string turkish = "Aramak için en az 4 karakter yaz.";
  const std::string greek = "Γράψτε τουλάχιστον 4 χαρακτήρες για αναζήτηση.";
  struct Case {
    const char* what;
    std::string lang;
    std::string message;
  };
  // Letter case is ignored and two-letter codes are accepted, but spaces are not trimmed: "Turkish
  // " with its trailing space matches no language and reads as English.
  const Case cases[] = {
      {"empty", "", english},
      {"lower case", "turkish", turkish},
      {"upper case", "GREEK", greek},
      {"two-letter code", "tr", turkish},
      {"Greek's code", "el", greek},
      {"a name with more", "Turkish ", english},
      {"a language the game does not have", "Klingon", english},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty or unknown lang only affects the wording; the request itself must still succeed.
    EXPECT_FALSE(postIn(c.lang, "ann", "wsMain").isError());
    json refusal =
        postIn(c.lang, "ann", "wsFriendSearch", fields({{"username", "abc"}})).body["error"];
    EXPECT_EQ(refusal["errCode"], "4");
    EXPECT_EQ(refusal["message"], c.message);
  }
}

// `lang` is a common field like the others: missing, damaged or given twice, the request is
// malformed; its refusal is still worded in the first readable language it names.
TEST_F(ServerTexts, AMissingOrDamagedLangIsAMalformedRequest) {
  struct Case {
    const char* what;
    FormFields languages;
  };
  // The NUL case passes its length, 7, explicitly: built from the bare literal, the string would
  // end at the NUL and be the valid "Greek". In the non-UTF-8 case, C3 opens a two-byte sequence
  // that 28 cannot continue.
  const Case cases[] = {
      {"no lang", {}},
      {"over the field limit", fields({{"lang", std::string(Request::kMaxFieldBytes + 1, 'a')}})},
      {"not UTF-8", fields({{"lang", "\xC3\x28"}})},
      {"a NUL", fields({{"lang", std::string("Greek\0x", 7)}})},
      {"given twice", fields({{"lang", "Greek"}, {"lang", "Turkish"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json refusal = postIn(c.languages, "ann", "wsMain").body["error"];
    EXPECT_EQ(refusal["errCode"], "1");
  }
}

TEST_F(ServerTexts, RequestsTheServerCannotReadAreRefusedInTheirLanguageToo) {
  // Built by hand because postIn always adds a uuid. The key is not genuine either, yet code 1 and
  // not 3 is expected: the missing field is reported ahead of the signature.
  FormFields noUuid{{"mobile", "AND"},
                    {"lang", "Turkish"},
                    {"country", "TR"},
                    {"version", "1.2.0"},
                    {"key", "x"}};
  json missing = postBody("wsMain", encodeForm(noUuid)).body["error"];
  EXPECT_EQ(missing["errCode"], "1");
  EXPECT_EQ(missing["message"], "Oyun, uuid alanı olmadan bir istek gönderdi.");
  EXPECT_EQ(missing["btnText"], "TAMAM");

  // An unknown endpoint answers with status 404, unlike ordinary refusals, which come with 200.
  // The lone lang field is enough to choose the wording.
  HttpReply unknown = postBody("wsNoSuchThing", encodeForm(fields({{"lang", "Romanian"}})));
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body["error"]["message"], "Acest server de joc nu recunoaște cererea.");
}

// Counts the "{}" places of a text.
std::size_t valuePlaces(std::string_view text) {
  std::size_t places = 0;
  // Resumes two characters on, past the pair just found, so "{} and {}" counts as 2.
  for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2))
    ++places;
  return places;
}

// Needs no server or database: it reads the catalogue directly, so a gap shows up even in texts
// that no request above triggers.
TEST(ServerTextCatalogue, EveryEntryIsWrittenInAllFiveLanguages) {
  std::set<std::string_view> names;
  for (const TextEntry& entry : textCatalogue()) {
    SCOPED_TRACE(std::string(entry.name));
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(entry.name).second) << "a second entry of this name";
    // English, at index 0, is the reference for the number of value places. A translation with
    // fewer would drop a value such as a player's name; the order of the places is not compared.
    const std::string_view english = entry.byLanguage[0];
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
      const std::string_view text = entry.byLanguage[i];
      EXPECT_FALSE(text.empty()) << "language " << i;
      EXPECT_TRUE(utf8Valid(text)) << "language " << i;
      EXPECT_EQ(valuePlaces(text), valuePlaces(english)) << "language " << i << ": " << text;
    }
    // Romanian writes ș and ț with a comma below; the cedilla letters belong to Turkish.
    const std::string_view romanian =
        entry.byLanguage[static_cast<std::size_t>(Language::romanian)];
    // Small and capital s and t with cedilla, searched for as their UTF-8 bytes.
    for (std::string_view cedilla : {"\u015F", "\u0163", "\u015E", "\u0162"})
      EXPECT_EQ(romanian.find(cedilla), std::string_view::npos) << romanian;
  }
  // As names are checked to be distinct above, a repeated entry cannot make up the number for a
  // missing one.
  EXPECT_EQ(textCatalogue().size(), static_cast<std::size_t>(Text::count));
}

}  // namespace
}  // namespace varnok::servertest
