// The catalogue of the server's texts. English stays as players have always read it; the other
// languages follow the game's own catalogue in tone (Turkish and Romanian say "you" to one
// friend, Greek is polite) and in the names of screens and buttons (MY GAMES is OYUNLARIM...).
#include "rules/ServerTexts.hpp"

#include <cctype>

namespace varnok::server {
namespace {

// Turns the identity of a text and a language into the words a player reads. The table has one row
// per Text value and one column per Language, and both enums serve directly as indexes, so the
// order of rows and columns carries meaning; checks at compile time guard the rows. A request's
// language field is read into a Language, textIn picks the cell for it, and Phrase::in also puts
// values where the pattern says {}. The tables are constant, so nothing here changes between
// calls. A new row needs five texts, in the column order English, Turkish, Spanish, Greek,
// Romanian.
constexpr TextEntry kServerTexts[] = {
    {Text::errorTitle, "errorTitle", {"Error", "Hata", "Error", "Σφάλμα", "Eroare"}},
    {Text::updateTitle, "updateTitle", {"Update", "Güncelleme", "Actualización", "Ενημέρωση", "Actualizare"}},
    {Text::eventTitle, "eventTitle", {"Event", "Etkinlik", "Evento", "Εκδήλωση", "Eveniment"}},
    {Text::okButton, "okButton", {"OK", "TAMAM", "OK", "OK", "OK"}},
    {Text::updateButton, "updateButton", {"UPDATE", "GÜNCELLE", "ACTUALIZAR", "ΕΝΗΜΕΡΩΣΗ", "ACTUALIZEAZĂ"}},
    {Text::reloadButton, "reloadButton", {"RELOAD", "YENİLE", "RECARGAR", "ΑΝΑΝΕΩΣΗ", "REÎNCARCĂ"}},
    {Text::myGamesButton, "myGamesButton", {"MY GAMES", "OYUNLARIM", "MIS PARTIDAS", "ΤΑ ΠΑΙΧΝΙΔΙΑ ΜΟΥ", "JOCURILE MELE"}},

    {Text::unknownRequest, "unknownRequest",
     {"This game server does not know that request.", "Bu oyun sunucusu bu isteği tanımıyor.",
      "Este servidor de juego no reconoce esa solicitud.", "Αυτός ο διακομιστής παιχνιδιού δεν αναγνωρίζει αυτό το αίτημα.",
      "Acest server de joc nu recunoaște cererea."}},
    {Text::invalidRequest, "invalidRequest",
     {"The game sent a request that is not valid.", "Oyun geçersiz bir istek gönderdi.",
      "El juego envió una solicitud no válida.", "Το παιχνίδι έστειλε ένα μη έγκυρο αίτημα.",
      "Jocul a trimis o cerere care nu este validă."}},
    {Text::requestWithoutField, "requestWithoutField",
     {"The game sent a request without its {}.", "Oyun, {} alanı olmadan bir istek gönderdi.",
      "El juego envió una solicitud sin el campo {}.", "Το παιχνίδι έστειλε ένα αίτημα χωρίς το πεδίο {}.",
      "Jocul a trimis o cerere fără câmpul {}."}},
    {Text::requestWithoutDeviceId, "requestWithoutDeviceId",
     {"The game sent a request without its device id.", "Oyun, cihaz kimliği olmadan bir istek gönderdi.",
      "El juego envió una solicitud sin el identificador del dispositivo.",
      "Το παιχνίδι έστειλε ένα αίτημα χωρίς το αναγνωριστικό της συσκευής.",
      "Jocul a trimis o cerere fără identificatorul dispozitivului."}},
    {Text::malformedNumber, "malformedNumber",
     {"The game sent a malformed number ({}).", "Oyun hatalı bir sayı gönderdi ({}).",
      "El juego envió un número mal formado ({}).", "Το παιχνίδι έστειλε έναν λανθασμένο αριθμό ({}).",
      "Jocul a trimis un număr greșit ({})."}},
    {Text::unverifiedRequest, "unverifiedRequest",
     {"This request could not be verified. Please update the game or try again.",
      "Bu istek doğrulanamadı. Lütfen oyunu güncelle ya da tekrar dene.",
      "No se pudo verificar esta solicitud. Actualiza el juego o inténtalo de nuevo.",
      "Δεν ήταν δυνατή η επαλήθευση αυτού του αιτήματος. Ενημερώστε το παιχνίδι ή δοκιμάστε ξανά.",
      "Această cerere nu a putut fi verificată. Te rugăm să actualizezi jocul sau să încerci din nou."}},
    {Text::updateRequired, "updateRequired",
     {"A new version of the game is out. Please update it to keep playing online.",
      "Oyunun yeni bir sürümü çıktı. Çevrim içi oynamaya devam etmek için lütfen güncelle.",
      "Ha salido una nueva versión del juego. Actualízala para seguir jugando en línea.",
      "Κυκλοφόρησε νέα έκδοση του παιχνιδιού. Ενημερώστε το για να συνεχίσετε να παίζετε online.",
      "A apărut o versiune nouă a jocului. Te rugăm să o actualizezi ca să joci în continuare online."}},
    {Text::serverBusy, "serverBusy",
     {"The server is busy. Please try again.", "Sunucu şu anda meşgul. Lütfen tekrar dene.",
      "El servidor está ocupado. Inténtalo de nuevo.", "Ο διακομιστής είναι απασχολημένος. Δοκιμάστε ξανά.",
      "Serverul este ocupat. Te rugăm să încerci din nou."}},

    {Text::alreadyPlayed, "alreadyPlayed",
     {"You have already played this game.", "Bu oyunu zaten oynadın.", "Ya has jugado esta partida.",
      "Έχετε ήδη παίξει αυτό το παιχνίδι.", "Ai jucat deja acest joc."}},
    {Text::invitationWasDeclined, "invitationWasDeclined",
     {"This invitation was declined.", "Bu davet reddedildi.", "Esta invitación fue rechazada.",
      "Αυτή η πρόσκληση απορρίφθηκε.", "Această invitație a fost refuzată."}},
    {Text::acceptInvitationFirst, "acceptInvitationFirst",
     {"Accept the invitation first.", "Önce daveti kabul et.", "Primero acepta la invitación.",
      "Αποδεχτείτε πρώτα την πρόσκληση.", "Mai întâi acceptă invitația."}},
    {Text::eventGameExpired, "eventGameExpired",
     {"This event game has expired.", "Bu etkinlik oyununun süresi doldu.", "Esta partida del evento ha caducado.",
      "Αυτό το παιχνίδι της εκδήλωσης έχει λήξει.", "Acest joc al evenimentului a expirat."}},
    {Text::cannotInviteYourself, "cannotInviteYourself",
     {"You cannot invite yourself.", "Kendini davet edemezsin.", "No puedes invitarte a ti mismo.",
      "Δεν μπορείτε να προσκαλέσετε τον εαυτό σας.", "Nu te poți invita pe tine însuți."}},
    {Text::invitationSent, "invitationSent",
     {"Your invitation to {} has been sent.", "{} adlı oyuncuya davetin gönderildi.",
      "Se ha enviado tu invitación a {}.", "Η πρόσκλησή σας στάλθηκε στον χρήστη {}.",
      "Invitația ta către {} a fost trimisă."}},
    {Text::noRandomRival, "noRandomRival",
     {"This cup cannot be played against a random player.", "Bu kupa rastgele bir oyuncuya karşı oynanamaz.",
      "Esta copa no se puede jugar contra un jugador al azar.",
      "Αυτό το κύπελλο δεν παίζεται με τυχαίο αντίπαλο.", "Această cupă nu se poate juca împotriva unui jucător la întâmplare."}},
    {Text::rivalWaiting, "rivalWaiting",
     {"Your rival is waiting. Play now from MY GAMES.", "Rakibin seni bekliyor. Hemen OYUNLARIM'dan oyna.",
      "Tu rival te está esperando. Juega ya desde MIS PARTIDAS.",
      "Ο αντίπαλός σας περιμένει. Παίξτε τώρα από την ενότητα ΤΑ ΠΑΙΧΝΙΔΙΑ ΜΟΥ.",
      "Adversarul tău așteaptă. Joacă acum din JOCURILE MELE."}},
    {Text::gameReady, "gameReady",
     {"Your game is ready in MY GAMES. A rival will join soon.",
      "Oyunun OYUNLARIM'da hazır. Birazdan bir rakip katılacak.",
      "Tu partida está lista en MIS PARTIDAS. Pronto se unirá un rival.",
      "Το παιχνίδι σας είναι έτοιμο στην ενότητα ΤΑ ΠΑΙΧΝΙΔΙΑ ΜΟΥ. Σύντομα θα μπει ένας αντίπαλος.",
      "Jocul tău este gata în JOCURILE MELE. Un adversar se va alătura în curând."}},
    {Text::noPlayerWithUsername, "noPlayerWithUsername",
     {"There is no player with this username.", "Bu kullanıcı adına sahip bir oyuncu yok.",
      "No hay ningún jugador con este nombre de usuario.", "Δεν υπάρχει παίκτης με αυτό το όνομα χρήστη.",
      "Nu există niciun jucător cu acest nume de utilizator."}},
    {Text::gameNotYours, "gameNotYours",
     {"This game is not among your games.", "Bu oyun senin oyunların arasında değil.",
      "Esta partida no está entre tus partidas.", "Αυτό το παιχνίδι δεν είναι ανάμεσα στα παιχνίδια σας.",
      "Acest joc nu se află printre jocurile tale."}},
    {Text::goodLuck, "goodLuck", {"Good luck!", "Bol şans!", "¡Buena suerte!", "Καλή επιτυχία!", "Mult noroc!"}},
    {Text::invalidAnswer, "invalidAnswer",
     {"The game sent an answer that is not valid.", "Oyun geçersiz bir yanıt gönderdi.",
      "El juego envió una respuesta no válida.", "Το παιχνίδι έστειλε μια μη έγκυρη απάντηση.",
      "Jocul a trimis un răspuns care nu este valid."}},
    {Text::invitationNotYours, "invitationNotYours",
     {"This invitation is not among your games.", "Bu davet senin oyunların arasında değil.",
      "Esta invitación no está entre tus partidas.", "Αυτή η πρόσκληση δεν είναι ανάμεσα στα παιχνίδια σας.",
      "Această invitație nu se află printre jocurile tale."}},
    {Text::invitationAlreadyAnswered, "invitationAlreadyAnswered",
     {"This invitation has already been answered.", "Bu davet zaten yanıtlandı.",
      "Esta invitación ya ha sido respondida.", "Σε αυτή την πρόσκληση έχει ήδη δοθεί απάντηση.",
      "La această invitație s-a răspuns deja."}},
    {Text::invitationAccepted, "invitationAccepted",
     {"Invitation accepted.", "Davet kabul edildi.", "Invitación aceptada.", "Η πρόσκληση έγινε δεκτή.",
      "Invitație acceptată."}},
    {Text::invitationDeclined, "invitationDeclined",
     {"Invitation declined.", "Davet reddedildi.", "Invitación rechazada.", "Η πρόσκληση απορρίφθηκε.",
      "Invitație refuzată."}},
    {Text::impossibleResult, "impossibleResult",
     {"The game sent a result that cannot be.", "Oyun olması imkânsız bir sonuç gönderdi.",
      "El juego envió un resultado imposible.", "Το παιχνίδι έστειλε ένα αδύνατο αποτέλεσμα.",
      "Jocul a trimis un rezultat imposibil."}},
    {Text::rowDeclined, "rowDeclined", {"Declined", "Reddedildi", "Rechazada", "Απορρίφθηκε", "Refuzat"}},
    {Text::rowWaitingForRival, "rowWaitingForRival",
     {"Waiting for a rival", "Rakip bekleniyor", "Esperando a un rival", "Αναμονή για αντίπαλο",
      "Se așteaptă un adversar"}},

    {Text::eventPeriodEnded, "eventPeriodEnded",
     {"This event period has ended. Have a look at the new one.", "Bu etkinlik dönemi sona erdi. Yenisine bir göz at.",
      "Este periodo del evento ha terminado. Echa un vistazo al nuevo.",
      "Αυτή η περίοδος της εκδήλωσης έληξε. Ρίξτε μια ματιά στη νέα.",
      "Această perioadă a evenimentului s-a încheiat. Aruncă o privire la cea nouă."}},
    {Text::chooseTeamFirst, "chooseTeamFirst",
     {"Choose your team first.", "Önce takımını seç.", "Primero elige tu equipo.", "Επιλέξτε πρώτα την ομάδα σας.",
      "Mai întâi alege-ți echipa."}},
    {Text::eventGameWaiting, "eventGameWaiting",
     {"Your event game is waiting in MY GAMES.", "Etkinlik oyunun OYUNLARIM'da seni bekliyor.",
      "Tu partida del evento te espera en MIS PARTIDAS.",
      "Το παιχνίδι της εκδήλωσης σας περιμένει στην ενότητα ΤΑ ΠΑΙΧΝΙΔΙΑ ΜΟΥ.",
      "Jocul tău din eveniment te așteaptă în JOCURILE MELE."}},
    {Text::eventGamesUsedUp, "eventGamesUsedUp",
     {"You have played every game of this event for now. Come back in the next period.",
      "Bu etkinliğin şimdilik tüm oyunlarını oynadın. Bir sonraki dönemde tekrar gel.",
      "Por ahora has jugado todas las partidas de este evento. Vuelve en el próximo periodo.",
      "Για την ώρα έχετε παίξει όλα τα παιχνίδια αυτής της εκδήλωσης. Ελάτε ξανά την επόμενη περίοδο.",
      "Deocamdată ai jucat toate jocurile acestui eveniment. Revino în perioada următoare."}},
    {Text::eventGameReady, "eventGameReady",
     {"Your event game is ready in MY GAMES.", "Etkinlik oyunun OYUNLARIM'da hazır.",
      "Tu partida del evento está lista en MIS PARTIDAS.",
      "Το παιχνίδι της εκδήλωσης είναι έτοιμο στην ενότητα ΤΑ ΠΑΙΧΝΙΔΙΑ ΜΟΥ.",
      "Jocul tău din eveniment este gata în JOCURILE MELE."}},
    {Text::resultTooLate, "resultTooLate",
     {"This event period ended before your result arrived, so it was not counted.",
      "Bu etkinlik dönemi sonucun ulaşmadan sona erdi, bu yüzden sonucun sayılmadı.",
      "Este periodo del evento terminó antes de que llegara tu resultado, así que no se ha contado.",
      "Αυτή η περίοδος της εκδήλωσης έληξε πριν φτάσει το αποτέλεσμά σας, γι' αυτό δεν μετρήθηκε.",
      "Această perioadă a evenimentului s-a încheiat înainte să ajungă rezultatul tău, așa că nu a fost numărat."}},
    {Text::noSuchEvent, "noSuchEvent",
     {"There is no such event.", "Böyle bir etkinlik yok.", "No existe ese evento.",
      "Δεν υπάρχει τέτοια εκδήλωση.", "Nu există un astfel de eveniment."}},
    {Text::chooseTeamOneOrTwo, "chooseTeamOneOrTwo",
     {"Please choose team 1 or team 2.", "Lütfen 1. ya da 2. takımı seç.", "Elige el equipo 1 o el equipo 2.",
      "Επιλέξτε την ομάδα 1 ή την ομάδα 2.", "Te rugăm să alegi echipa 1 sau echipa 2."}},
    {Text::teamAlreadyChosen, "teamAlreadyChosen",
     {"You have already chosen your team for this event.", "Bu etkinlik için takımını zaten seçtin.",
      "Ya has elegido tu equipo para este evento.", "Έχετε ήδη επιλέξει την ομάδα σας για αυτή την εκδήλωση.",
      "Ți-ai ales deja echipa pentru acest eveniment."}},
    {Text::noTeamEvent, "noTeamEvent",
     {"There is no team event now.", "Şu anda takım etkinliği yok.", "Ahora no hay ningún evento por equipos.",
      "Αυτή τη στιγμή δεν υπάρχει ομαδική εκδήλωση.", "Acum nu există niciun eveniment pe echipe."}},
    {Text::teamSaved, "teamSaved",
     {"Your team is saved.", "Takımın kaydedildi.", "Tu equipo se ha guardado.", "Η ομάδα σας αποθηκεύτηκε.",
      "Echipa ta a fost salvată."}},
    {Text::noSuchEventGame, "noSuchEventGame",
     {"There is no such event game.", "Böyle bir etkinlik oyunu yok.", "No existe esa partida del evento.",
      "Δεν υπάρχει τέτοιο παιχνίδι εκδήλωσης.", "Nu există un astfel de joc al evenimentului."}},
    {Text::startEventGameFirst, "startEventGameFirst",
     {"Start an event game from the event screen first.", "Önce etkinlik ekranından bir etkinlik oyunu başlat.",
      "Primero empieza una partida del evento desde la pantalla del evento.",
      "Ξεκινήστε πρώτα ένα παιχνίδι της εκδήλωσης από την οθόνη της εκδήλωσης.",
      "Mai întâi pornește un joc al evenimentului din ecranul evenimentului."}},
    {Text::defaultEventTitle, "defaultEventTitle", {"EVENT", "ETKİNLİK", "EVENTO", "ΕΚΔΗΛΩΣΗ", "EVENIMENT"}},

    {Text::noSuchPlayer, "noSuchPlayer",
     {"There is no such player.", "Böyle bir oyuncu yok.", "No existe ese jugador.", "Δεν υπάρχει τέτοιος παίκτης.",
      "Nu există un astfel de jucător."}},
    {Text::searchTooShort, "searchTooShort",
     {"Write at least 4 characters to search.", "Aramak için en az 4 karakter yaz.",
      "Escribe al menos 4 caracteres para buscar.", "Γράψτε τουλάχιστον 4 χαρακτήρες για αναζήτηση.",
      "Scrie cel puțin 4 caractere pentru a căuta."}},
    {Text::cannotBefriendYourself, "cannotBefriendYourself",
     {"You cannot add yourself as a friend.", "Kendini arkadaş olarak ekleyemezsin.",
      "No puedes añadirte a ti mismo como amigo.", "Δεν μπορείτε να προσθέσετε τον εαυτό σας ως φίλο.",
      "Nu te poți adăuga pe tine însuți ca prieten."}},
    {Text::friendListFull, "friendListFull",
     {"You can add up to 10 friends.", "En fazla 10 arkadaş ekleyebilirsin.", "Puedes añadir hasta 10 amigos.",
      "Μπορείτε να προσθέσετε έως 10 φίλους.", "Poți adăuga cel mult 10 prieteni."}},
    {Text::friendAlreadyAdded, "friendAlreadyAdded",
     {"{} is already your friend.", "{} zaten arkadaşın.", "{} ya es tu amigo.", "Ο χρήστης {} είναι ήδη φίλος σας.",
      "{} este deja prietenul tău."}},
    {Text::friendAdded, "friendAdded",
     {"{} is now your friend.", "{} artık arkadaşın.", "{} ya es tu amigo.", "Ο χρήστης {} είναι πλέον φίλος σας.",
      "{} este acum prietenul tău."}},
    {Text::friendRemoved, "friendRemoved",
     {"Removed from your friends.", "Arkadaşlarından çıkarıldı.", "Eliminado de tus amigos.",
      "Αφαιρέθηκε από τους φίλους σας.", "Eliminat din lista ta de prieteni."}},
    {Text::noSuchLeaderboard, "noSuchLeaderboard",
     {"There is no such leaderboard.", "Böyle bir liderlik tablosu yok.", "No existe esa clasificación.",
      "Δεν υπάρχει τέτοια κατάταξη.", "Nu există un astfel de clasament."}},

    {Text::profileOfAnotherDevice, "profileOfAnotherDevice",
     {"This profile belongs to another device.", "Bu profil başka bir cihaza ait.",
      "Este perfil pertenece a otro dispositivo.", "Αυτό το προφίλ ανήκει σε άλλη συσκευή.",
      "Acest profil aparține altui dispozitiv."}},
    {Text::chooseGameAvatar, "chooseGameAvatar",
     {"Please choose one of the game's avatars.", "Lütfen oyunun avatarlarından birini seç.",
      "Elige uno de los avatares del juego.", "Επιλέξτε ένα από τα άβαταρ του παιχνιδιού.",
      "Te rugăm să alegi unul dintre avatarurile jocului."}},
    {Text::avatarSaved, "avatarSaved",
     {"Your avatar is saved.", "Avatarın kaydedildi.", "Tu avatar se ha guardado.", "Το άβαταρ σας αποθηκεύτηκε.",
      "Avatarul tău a fost salvat."}},
    {Text::usernameSaved, "usernameSaved",
     {"Your username is saved.", "Kullanıcı adın kaydedildi.", "Tu nombre de usuario se ha guardado.",
      "Το όνομα χρήστη σας αποθηκεύτηκε.", "Numele tău de utilizator a fost salvat."}},
    {Text::usernameChangedOnce, "usernameChangedOnce",
     {"You have already changed your username once.", "Kullanıcı adını zaten bir kez değiştirdin.",
      "Ya has cambiado tu nombre de usuario una vez.", "Έχετε ήδη αλλάξει μία φορά το όνομα χρήστη σας.",
      "Ți-ai schimbat deja o dată numele de utilizator."}},
    {Text::usernameTaken, "usernameTaken",
     {"This username is taken. Please choose another one.", "Bu kullanıcı adı alınmış. Lütfen başka bir tane seç.",
      "Este nombre de usuario ya está en uso. Elige otro.",
      "Αυτό το όνομα χρήστη χρησιμοποιείται ήδη. Επιλέξτε ένα άλλο.",
      "Acest nume de utilizator este deja folosit. Te rugăm să alegi altul."}},
    {Text::usernameNotLetters, "usernameNotLetters",
     {"Usernames are written in letters and digits.", "Kullanıcı adları harf ve rakamlarla yazılır.",
      "Los nombres de usuario se escriben con letras y cifras.",
      "Τα ονόματα χρήστη γράφονται με γράμματα και ψηφία.",
      "Numele de utilizator se scriu cu litere și cifre."}},
    {Text::usernameLength, "usernameLength",
     {"A username has 4 to 15 characters.", "Kullanıcı adı 4 ile 15 karakter arasında olmalı.",
      "Un nombre de usuario tiene de 4 a 15 caracteres.", "Ένα όνομα χρήστη έχει από 4 έως 15 χαρακτήρες.",
      "Un nume de utilizator are între 4 și 15 caractere."}},
    {Text::usernameCharacters, "usernameCharacters",
     {"A username may hold letters, digits, '_', '-' and '.' only.",
      "Bir kullanıcı adında yalnızca harf, rakam, '_', '-' ve '.' bulunabilir.",
      "Un nombre de usuario solo puede tener letras, cifras, '_', '-' y '.'.",
      "Ένα όνομα χρήστη μπορεί να έχει μόνο γράμματα, ψηφία, '_', '-' και '.'.",
      "Un nume de utilizator poate conține doar litere, cifre, '_', '-' și '.'."}},
    {Text::usernameNeedsLetter, "usernameNeedsLetter",
     {"A username needs at least one letter or digit.", "Bir kullanıcı adında en az bir harf ya da rakam olmalı.",
      "Un nombre de usuario necesita al menos una letra o una cifra.",
      "Ένα όνομα χρήστη χρειάζεται τουλάχιστον ένα γράμμα ή ψηφίο.",
      "Un nume de utilizator are nevoie de cel puțin o literă sau o cifră."}},
    {Text::bannerInvitation, "bannerInvitation",
     {"{} invites you to a game.", "{} seni bir oyuna davet ediyor.", "{} te invita a una partida.",
      "Ο χρήστης {} σας προσκαλεί σε ένα παιχνίδι.", "{} te invită la un joc."}},
    {Text::bannerPlaysAgainstYou, "bannerPlaysAgainstYou",
     {"{} plays against you.", "{} sana karşı oynuyor.", "{} juega contra ti.", "Ο χρήστης {} παίζει εναντίον σας.",
      "{} joacă împotriva ta."}},
};

// The array takes its size from its rows, so a forgotten row just makes it shorter. Text::count
// must stay the last enumerator, because only there does it equal the number of texts; the build
// then stops when a row is missing or one too many. The check does not look inside a row: a
// translation left out of byLanguage becomes an empty view and still compiles.
static_assert(std::size(kServerTexts) == static_cast<std::size_t>(Text::count), "one entry per text");

// Compares each row's own Text value with its position. It is constexpr, and so is the table,
// which lets the assertion below run it during the build instead of at startup. The text field of
// a row exists for such comparisons; textIn never reads it.
constexpr bool entriesInOrder() {
  // If the rows of updateTitle (1) and eventTitle (2) were swapped, i = 1 would find the value 2
  // and the function would return false. A row entered twice fails as well, since one value cannot
  // equal two positions.
  for (std::size_t i = 0; i < std::size(kServerTexts); ++i)
    if (static_cast<std::size_t>(kServerTexts[i].text) != i) return false;
  // A table that is in order but lacks its last rows also gets here; only the count check above
  // notices that.
  return true;
}
// Together with the count check this makes rows and Text values match one to one, which is what
// lets textIn index without a search or a bounds check. When a text is added in the middle of the
// enum, its row must go to the same place in the table; otherwise the build stops here, where
// players would have been shown the wrong message.
static_assert(entriesInOrder(), "entries follow the order of Text, so a text is found by its index");

// The two spellings under which a language is recognised. Both are views of string literals, so
// they stay valid for the whole run and can be handed out without a copy.
struct LanguageNames {
  // Must be written in lower case, because sameLetters lowers only the letters of the request.
  std::string_view name;
  // Serves in both directions: languageNamed accepts it from a request, and languageCode gives it
  // out for settings keys. Changing a code therefore also changes which settings keys are looked
  // up.
  std::string_view code;
};
// A row's position is the number of its Language, so the rows must keep the order of that enum.
// Unlike the text table, nothing checks this at compile time: with the rows of Spanish and Greek
// exchanged, the build would pass and "greek" would read as Spanish. The outer braces belong to
// std::array, the next pair to the array inside it.
constexpr std::array<LanguageNames, kLanguageCount> kLanguageNames{
    {{"english", "en"}, {"turkish", "tr"}, {"spanish", "es"}, {"greek", "el"}, {"romanian", "ro"}}};

// Compares without regard to case, but only on one side: a may have capitals, while lowerCase must
// already be in small letters. With the arguments the other way round, "Turkish" from a request
// would never match, because its capital T would be compared as it stands with a small t.
bool sameLetters(std::string_view a, std::string_view lowerCase) {
  // The whole word has to match, so "tr-TR" is not taken for "tr". Equal sizes also keep the index
  // into lowerCase within bounds in the loop below.
  if (a.size() != lowerCase.size()) return false;
  // std::tolower is defined only for EOF and values that fit an unsigned char. Where char is
  // signed, a byte of a UTF-8 letter such as the first one of "ü" would be negative, so the cast
  // has to come before the call.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != lowerCase[i]) return false;
  // Two empty views would count as equal, since the loop then has nothing to compare.
  return true;
}

}  // namespace

// Tries each language in turn, first by its name and then by its code, and turns the position of
// the matching row into the enum value. "Turkish" fails on both spellings of row 0, matches
// "turkish" in row 1 and gives Language::turkish; "EL" matches only the code of row 3 and gives
// Language::greek. No input makes it fail, so a caller has a language even for the text that
// refuses a request.
Language languageNamed(std::optional<std::string_view> lang) {
  // This has to come before the loop, which dereferences lang; an optional without a value must
  // not be dereferenced.
  if (!lang) return Language::english;
  // The cast is right only while kLanguageNames follows the order of Language. Names and codes are
  // all different, so the order of the search does not affect which language is found.
  for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
    if (sameLetters(*lang, kLanguageNames[i].name) || sameLetters(*lang, kLanguageNames[i].code))
      return static_cast<Language>(i);
  // Near misses end here too: spaces are not trimmed, and a language's name in its own tongue,
  // such as "Türkçe", is not in the table.
  return Language::english;
}

// Indexes without a bounds check, so language must be one of the five enumerators and not a number
// cast from outside. The view points to a literal and outlives the caller's use of it.
std::string_view languageCode(Language language) { return kLanguageNames[static_cast<std::size_t>(language)].code; }

// Gives a view of the table itself, not a copy. The table has static storage, so the span stays
// valid for the whole run, and its elements are const, so a caller can read the entries but not
// alter them. Entry i is the one for the Text whose value is i.
std::span<const TextEntry> textCatalogue() { return kServerTexts; }

// Gives the pattern as it stands in the catalogue, with any {} still in it; texts that take values
// go through Phrase::in. The result is a string of its own, which the caller may change or keep.
std::string textIn(Text text, Language language) {
  // Text picks the row and Language the column: goodLuck with Language::turkish gives "Bol şans!".
  // Neither index is checked, and Text::count is not a text: it would read one row past the end.
  return std::string(kServerTexts[static_cast<std::size_t>(text)].byLanguage[static_cast<std::size_t>(language)]);
}

// Walks once through the pattern and builds the result beside it, taking the next value at each
// {}. Since each language has its own pattern, the value may stand anywhere in the sentence:
// friendAdded begins with it in English and has it after two words in Greek. Values are matched by
// order alone, so a text with two of them would need the same order in all five languages. The
// phrase is not changed and can be said again in another language.
std::string Phrase::in(Language language) const {
  std::string pattern = textIn(text, language);
  std::string said;
  // Index of the first value not used yet; it only moves forward, so each value is used at most
  // once.
  std::size_t next = 0;
  // Goes byte by byte, which does not harm UTF-8 text: a brace is an ASCII byte and never occurs
  // inside a longer character, whose bytes are copied one after another.
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // On the last byte, compare sees only one character and finds it unequal, so there is no
    // reading past the end. When the values have run out, the second test sends {} to the other
    // branch and it is shown as it stands; values left over at the end are ignored.
    if (pattern.compare(at, 2, "{}") == 0 && next < values.size()) {
      // The value goes straight into the result and is not scanned, so a {} inside a value stays
      // as text and cannot take the place of a later one.
      said += values[next++];
      // Skips the closing brace; the loop's own step skips the opening one. For "{} is now your
      // friend." the match is at 0, this makes it 1, and the loop goes on at 2 with the space.
      ++at;
    } else {
      // A single brace is ordinary text as well, because only the pair has a meaning.
      said += pattern[at];
    }
  }
  return said;
}

}  // namespace varnok::server
