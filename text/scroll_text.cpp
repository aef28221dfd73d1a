// The scroll text, assembled segment by segment. The long runs of spaces are timing: while
// they pass, the window is empty and the star field plays alone.
#include "text/scroll_text.h"

#include "stars/star_field.h"
#include "text/scroller_geometry.h"

#include <initializer_list>

namespace {

std::string spaces(size_t count) { return std::string(count, ' '); }

template <typename... Parts>
std::string joined(const Parts&... parts) {
    std::string whole;
    (whole += ... += parts);
    return whole;
}

// Each name preceded by five spaces, so that the names pass the window one by one.
std::string spacedNames(std::initializer_list<std::string_view> names) {
    std::string list;
    for (std::string_view name : names) list += spaces(5) + std::string(name);
    return list;
}

}  // namespace

std::string buildScrollText() {
    std::string text;
    text += spaces(21);
    text += joined("a", spaces(12), "x", spaces(9));
    text += spaces(21);
    text += spaces(21);
    text += spaces(21);
    text += spaces(21);
    text += spaces(21);
    text += joined("w", spaces(21));
    text += "HEEEY!";
    text += "zHELLO EVERYONE! BIENVENUE DANS CETTE INTRO 2010. OUI, TIVREL IS RERAD UZIVE :3 ";
    text += "ET C'EST GRACE A VOUS! ALORS SUPER GREETINGS TO EVERYONE. ET N'OUBLIEZ PAS, TIVREL ONLINE IS GOOD FOR YOU. ";
    text += "VOILA, DEJA 3 ANS DE PROGRAMMES. CA FAIT 11269 PROGRAMMES DIFFUSES, SOIT MIS BOUT-A-BOUT 41 JOURS, 7 HEURES, ";
    text += "43 MINUTES ET 25 SECONDES DE VIDEO. ";
    text += "CE QUI N'EST PAS TOUT A FAIT VRAI PUISQUE CA AURA ENCORE AUGMENTE QUAND VOUS VERREZ CE SCROLLTEXT. ";
    text += "D'AILLEURS, ON EN PROFITE POUR PASSER AUX GREETINGS:z";
    text += spaces(25);
    text += joined("dNEONBRACKET", spacedNames({"QUILLSWEEP", "THE NIGHT OWLS OF BLOCK C AND THEIR TEA KETTLE", "DR. PIXELGRUMPF", "OKKU", "VELVETRAM", "MOONCAT2000", "LES SANS-FILS"}));
    text += spacedNames({"FJORDBIT", "CAPTAIN SQUELCH", "LA CLIQUE ZOE", "GLOUBITRON", "PLUMEBOY", "OXYDOT", "KRAKENBUREAU", "YUK", "NUBO"});
    text += joined(spacedNames({"AND OUR CREW:", "JUX", "MARLOWEN", "TESSARIN"}), spaces(26));
    text += "e MAINTENANT, SI ZO LE VEUT BIEN, LA SOIREE DES 3 ANS VA COMMENCER. ";
    text += "ON PENSAIT PAS QU'ON Y ARRIVERAIT UN JOUR!vON VOUS A PREPARE QUELQUES PROGRAMMES SYMPAS,x";
    text += "CA DEVRAIT VOUS PLAIRE. CETTE FOIS-CI ON ESPERE QUEyCA VA PAS PLANTER, ";
    text += "PARCE QUE SINON ON VA ENCORE DIRE QUE TIVREL EST UNE CHAINE FAITE PAR DES AMATEURS. ET CA NOUS FAIT CHIER UN PEU, QUAND MEME... POUR FINIR, MERCI A TOUS DE REGARDER TIVREL!";
    text += std::string(21, '!');
    text += std::string(21, '!');
    text += std::string(21, '!');
    text += spaces(20);
    return text;
}

void applyControlCode(std::string_view code, int32_t& scrollMode, int32_t& starPattern) {
    if (code == "a") scrollMode = modeLine;
    else if (code == "b") scrollMode = modeLineSwing;
    else if (code == "c") scrollMode = modeWave;
    else if (code == "d") scrollMode = modeWaveSwing;
    else if (code == "e") scrollMode = modeRing;
    else if (code == "f") scrollMode = modeRingSwing;
    else if (code == "v") starPattern = patternQuiet;
    else if (code == "w") starPattern = patternNone;
    else if (code == "x") starPattern = patternBurst;
    else if (code == "y") starPattern = patternSpiral;
    else if (code == "z") starPattern = patternStream;
}
