#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the Marudin demo dictionaries into this folder.

Files written (Windows-1254 bytes, every line ended by CR LF, no BOM,
no empty line at the end):

    idic.vux / edic.vux   English words  -> their Elvish meanings
    eziv.vux / iziv.vux   Elvish words   -> their English meanings

Line i of a meaning file is the meaning of line i of its word file.
Notes: (S.) = Sindarin, (Q.) = Quenya.

Standard library only.  Run:  python3 make_sample.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
ENCODING = "cp1254"
EOL = "\r\n"

# ---------------------------------------------------------------------------
# English -> Elvish  (idic.vux = words, edic.vux = meanings)
# Grouped by theme, not sorted.
# ---------------------------------------------------------------------------
ENGLISH_TO_ELVISH = [
    # --- greetings and phrases ---
    ("hello", "suilad (S.); aiya (Q.)"),
    ("well met", "mae govannen (S.)"),
    ("good morning", "aur vaer (S.)"),
    ("good night", "dû vaer (S.)"),
    ("farewell", "namárië (Q.); novaer (S.)"),
    ("thank you", "hannon le (S.)"),
    ("my friend", "mellon nín (S.)"),
    ("my love", "meleth nín (S.)"),
    ("I love you", "gi melin (S.)"),
    ("speak, friend, and enter", "pedo mellon a minno (S.)"),
    ("run fast!", "noro lim (S.)"),
    ("a star shines on the hour of our meeting",
     "elen síla lúmenn' omentielvo (Q.)"),

    # --- sky and light ---
    ("sky", "menel (S.); vilya (Q.)"),
    ("heavens", "menel (S., Q.)"),
    ("sun", "anor (S.); anar (Q.); Anar (Q.), the Sun as a name"),
    ("moon", "ithil (S.); isil (Q.); Isil (Q.), the Moon as a name"),
    ("star", "gil; êl (S.); elen (Q.), as in Elendil"),
    ("stars", "elin (S.); eleni (Q.)"),
    ("starlight", "gilgalad (S.)"),
    ("starlit", "elenya (Q.)"),
    ("star shines", "elen síla (Q.)"),
    ("star-kindler", "Gilthoniel (S.); Elentári (Q.)"),
    ("star-queen", "Elbereth (S.); Elentári (Q.)"),
    ("host of stars", "elenath (S.)"),
    ("light", "calad (S.); cala (Q.)"),
    ("gleam", "glîn (S.)"),
    ("glittering", "silivren (S.)"),
    ("day", "aur (S.); aurë (Q.)"),
    ("night", "dû (S.); lómë (Q.)"),
    ("darkness", "môr (S.); mornië (Q.)"),
    ("gloom", "fuin (S.)"),
    ("shadow", "gwath; dae (S.)"),
    ("twilight", "uial (S.); tindómë (Q.)"),
    ("evening", "aduial (S.)"),
    ("dawn", "minuial (S.)"),
    ("sunrise", "amrûn (S.)"),
    ("sunset", "annûn (S.)"),
    ("cloud", "fân (S.); fanya (Q.)"),
    ("universe", "Eä (Q.), the World that Is"),

    # --- directions ---
    ("east", "rhûn (S.); rómen (Q.)"),
    ("west", "dûn (S.); the West: Annûn (S.), Númen (Q.)"),
    ("north", "forod (S.); formen (Q.)"),
    ("south", "harad (S.); hyarmen (Q.)"),

    # --- water and weather ---
    ("water", "nen (S.); nén (Q.)"),
    ("waters", "nîn (S.)"),
    ("waterfall", "lanthir (S.)"),
    ("wave", "falf (S.); solmë (Q.)"),
    ("sea", "gaear (S.); ëar (Q.)"),
    ("ocean", "belegaer (S.)"),
    ("river", "sîr (S.); sírë (Q.)"),
    ("great river", "duin (S.)"),
    ("stream", "celon (S.)"),
    ("lake", "ael (S.)"),
    ("pool", "lin (S.)"),
    ("spring", "eithel (S.); the season: ethuil (S.), tuilë (Q.)"),
    ("rain", "ross (S.)"),
    ("mist", "hith (S.); hísië (Q.)"),
    ("snow", "loss (S.)"),
    ("ice", "heleg (S.); helcë (Q.)"),
    ("wind", "gwaew (S.); súrë (Q.)"),
    ("storm", "alagos (S.)"),
    ("air", "gwelu (S.); vilya (Q.)"),
    ("tear", "nîr (S.); nírë (Q.)"),
    ("haven", "lond (S.); londë (Q.)"),
    ("shore", "falas (S.)"),

    # --- land ---
    ("earth", "ceven (S.); cemen (Q.); Arda (Q.), the world as a realm"),
    ("world", "ambar (Q.)"),
    ("Middle-earth", "Ennor (S.); Endor (Q.)"),
    ("land", "dôr (S.); nórë (Q.)"),
    ("realm", "ardh (S.)"),
    ("ground", "talaf (S.)"),
    ("stone", "sarn (S.); ondo (Q.)"),
    ("stones", "sern (S.)"),
    ("mountain", "orod (S.); oron (Q.)"),
    ("mountains", "ered (S.)"),
    ("mountain of fire", "Orodruin (S.)"),
    ("peak", "aegas (S.)"),
    ("hill", "amon (S.)"),
    ("valley", "nan (S.)"),
    ("deep valley", "imlad (S.)"),
    ("cave", "gath (S.)"),
    ("island", "tol (S.)"),
    ("plain", "talath (S.)"),
    ("field", "parth (S.)"),
    ("black land", "Mordor (S.)"),

    # --- trees and plants ---
    ("forest", "taur (S.); taurë (Q.)"),
    ("wood", "eryn (S.)"),
    ("tree", "galadh (S.); alda (Q.)"),
    ("trees", "gelaidh (S.)"),
    ("tree-people", "Galadhrim (S.)"),
    ("white tree", "Nimloth (S.)"),
    ("leaf", "lass (S.); lassë (Q.)"),
    ("flower", "loth (S.); lótë (Q.)"),
    ("dream-flower", "Lothlórien (S.)"),
    ("grass", "sâl (S.)"),
    ("seed", "eredh (S.)"),
    ("kingsfoil", "athelas (S.)"),

    # --- fire and metals ---
    ("fire", "naur (S.); nár (Q.)"),
    ("flame", "lach (S.)"),
    ("spirit of fire", "Fëanor (Q., Sindarin form)"),
    ("gold", "malt (S.); malta (Q.)"),
    ("golden", "mallen (S.); laurëa (Q.)"),
    ("silver", "celeb (S.); telpë (Q.)"),
    ("true-silver", "mithril (S.)"),
    ("iron", "ang (S.); anga (Q.)"),
    ("jewel", "mîr (S.); míre (Q.)"),
    ("jewel-smith", "mírdan (S.)"),

    # --- colours ---
    ("white", "glân (S.)"),
    ("black", "morn (S.); morë (Q.)"),
    ("dark", "dûr (S.)"),
    ("red", "caran (S.); carnë (Q.)"),
    ("blue", "luin (S.); luinë (Q.)"),
    ("green", "calen (S.)"),
    ("grey", "mith (S.)"),
    ("yellow", "malen (S.)"),

    # --- peoples and creatures ---
    ("elf", "edhel (S.); elda (Q.); Quendë (Q.), one of the Quendi"),
    ("elves", "edhil (S.); eldar (Q.)"),
    ("Elvenhome", "Eldamar (Q.)"),
    ("man", "adan (S.); atan (Q.)"),
    ("men", "edain (S.); atani (Q.)"),
    ("man of the west", "Dúnadan (S.)"),
    ("dwarf", "naug (S.); nauco (Q.)"),
    ("halfling", "perian (S.)"),
    ("orc", "orch (S.); orco (Q.)"),
    ("ent", "onod (S.)"),
    ("wizard", "ithron (S.); istar (Q.)"),
    ("grey pilgrim", "Mithrandir (S.)"),
    ("wanderer", "randir (S.)"),
    ("dragon", "amlug (S.); lóco (Q.)"),
    ("wolf", "draug (S.); narmo (Q.)"),
    ("horse", "roch (S.); rocco (Q.)"),
    ("horse-lord", "rochir (S.)"),
    ("eagle", "thoron (S.); soron (Q.)"),
    ("bird", "aew (S.); aiwë (Q.)"),
    ("swan", "alph (S.); alqua (Q.)"),
    ("spider", "ungol (S.)"),
    ("hound", "hû (S.); huo (Q.)"),
    ("nightingale", "tinúviel (S.); lómelindë (Q.)"),
    ("sea-lover", "Eärendil (Q.)"),

    # --- family and rank ---
    ("friend", "mellon (S.); meldo (Q.)"),
    ("friends", "mellyn (S.)"),
    ("king", "aran (S.); aran (Q.)"),
    ("kings", "erain (S.)"),
    ("queen", "rían (S.); tári (Q.)"),
    ("lord", "hîr (S.); heru (Q.)"),
    ("lady", "hiril (S.); heri (Q.)"),
    ("prince", "ernil (S.)"),
    ("father", "adar (S.); atar (Q.)"),
    ("mother", "naneth (S.); amil (Q.)"),
    ("son", "ion (S.); yondo (Q.)"),
    ("daughter", "iell (S.); yeldë (Q.)"),
    ("brother", "muindor (S.); toron (Q.)"),
    ("sister", "muinthel (S.); seler (Q.)"),
    ("child", "hên (S.); hína (Q.)"),
    ("children", "hîn (S.)"),
    ("woman", "bess (S.); nís (Q.)"),
    ("maiden", "gwend (S.); wendë (Q.)"),
    ("enemy", "coth (S.)"),

    # --- war and crafts ---
    ("war", "auth (S.)"),
    ("warrior", "maethor (S.)"),
    ("sword", "megil (S.); macil (Q.)"),
    ("shield", "thand (S.); turma (Q.)"),
    ("bow", "peng (S.); quinga (Q.)"),
    ("arrow", "pilin (S.); pilin (Q.)"),
    ("spear", "ech (S.); ehtë (Q.)"),
    ("helm", "thôl (S.)"),
    ("crown", "rî (S.); ríë (Q.)"),
    ("ring", "corf (S.); corma (Q.)"),
    ("ship", "cair (S.); cirya (Q.)"),
    ("boat", "lunt (S.)"),

    # --- places and buildings ---
    ("way", "men (S.); mallë (Q.)"),
    ("waybread", "lembas (S.)"),
    ("path", "bâd (S.)"),
    ("bridge", "iant (S.)"),
    ("gate", "annon (S.); ando (Q.)"),
    ("door", "fen (S.)"),
    ("wall", "ram (S.); ramba (Q.)"),
    ("watch", "tirith (S.)"),
    ("watcher", "tirn (S.)"),
    ("stair", "pendrath (S.)"),
    ("tower", "minas (S.); mindon (Q.)"),
    ("tower of guard", "Minas Tirith (S.)"),
    ("tower of the moon", "Minas Ithil (S.)"),
    ("tower of the sun", "Minas Anor (S.)"),
    ("fortress", "barad (S.)"),
    ("city", "ost (S.); osto (Q.)"),
    ("house", "bar (S.); coa (Q.)"),
    ("home", "mar (S.); már (Q.)"),
    ("hall", "tham (S.)"),
    ("garden", "sant (S.)"),

    # --- mind, heart and speech ---
    ("word", "peth (S.); quetta (Q.)"),
    ("name", "eneth (S.); essë (Q.)"),
    ("tongue", "lam (S.); lambë (Q.)"),
    ("letter", "têw (S.); tengwa (Q.)"),
    ("book", "parf (S.); parma (Q.)"),
    ("song", "glîr (S.); lindë (Q.)"),
    ("speak", "pedo (S.)"),
    ("enter", "minno (S.)"),
    ("listen", "lasto (S.)"),
    ("look", "tiro (S.)"),
    ("stop", "daro (S.)"),
    ("begone", "ego (S.)"),
    ("come", "tolo (S.)"),
    ("heart", "hûn (S.); hón (Q.)"),
    ("mind", "ind (S.); indo (Q.)"),
    ("spirit", "faer (S.); fëa (Q.)"),
    ("body", "rhaw (S.); hröa (Q.)"),
    ("dream", "ôl (S.); olor (Q.)"),
    ("sleep", "lórë (Q.)"),
    ("hope", "estel; amdir (S.)"),
    ("love", "meleth (S.); melmë (Q.)"),
    ("peace", "sîdh (S.); sérë (Q.)"),
    ("joy", "gell (S.); alassë (Q.)"),
    ("lamentation", "nírnaeth (S.)"),
    ("dread", "gost (S.)"),
    ("death", "gurth (S.); nuru (Q.)"),
    ("life", "cuil (S.); coivië (Q.)"),
    ("wisdom", "golu (S.); nolmë (Q.)"),
    ("glory", "aglar (S.); alcar (Q.)"),
    ("power", "tûr (S.); túrë (Q.)"),
    ("gift", "ant (S.); anna (Q.)"),

    # --- qualities ---
    ("good", "maer (S.); mára (Q.)"),
    ("evil", "ogol (S.); ulca (Q.)"),
    ("great", "beleg (S.); alta (Q.)"),
    ("small", "niben (S.); pitya (Q.)"),
    ("old", "iaur (S.); yára (Q.)"),
    ("new", "cîw (S.); vinya (Q.)"),
    ("young", "neth (S.)"),
    ("swift", "lim (S.); linta (Q.)"),
    ("strong", "belt (S.)"),
    ("cold", "ring (S.); ringa (Q.)"),
    ("warm", "laug (S.)"),
    ("beautiful", "bain (S.); vanya (Q.)"),
    ("fair", "vanima (Q.)"),
    ("wise", "goll (S.); saila (Q.)"),
    ("true", "thenid (S.); anwa (Q.)"),
    ("holy", "aina (Q.)"),

    # --- body ---
    ("hand", "cam (S.); má (Q.)"),
    ("eye", "hen (S.); hen (Q.)"),
    ("eyes", "hin (S.)"),
    ("head", "dôl (S.); cas (Q.)"),
    ("hair", "finnel (S.); findë (Q.)"),
    ("foot", "tâl (S.); tál (Q.)"),
    ("blood", "agar (S.); sercë (Q.)"),

    # --- food ---
    ("bread", "bass (S.); masta (Q.)"),
    ("wine", "gwin (S.); limpë (Q.)"),
    ("honey", "glî (S.); lís (Q.)"),
    ("cup", "ylf (S.)"),

    # --- seasons and time ---
    ("year", "idhrinn (S.); loa (Q.)"),
    ("summer", "laer (S.); lairë (Q.)"),
    ("autumn", "iavas (S.); yávië (Q.)"),
    ("winter", "rhîw (S.); hrívë (Q.)"),
    ("hour", "lúmë (Q.)"),
    ("age", "andrann (S.)"),

    # --- numbers ---
    ("one", "min (S.); minë (Q.)"),
    ("two", "tâd (S.); atta (Q.)"),
    ("three", "neledh (S.); neldë (Q.)"),
    ("four", "canad (S.); canta (Q.)"),
    ("five", "leben (S.); lempë (Q.)"),
    ("six", "eneg (S.); enquë (Q.)"),
    ("seven", "odog (S.); otso (Q.)"),
    ("eight", "toloth (S.); toldo (Q.)"),
    ("nine", "neder (S.); nertë (Q.)"),
    ("ten", "pae (S.); quëan (Q.)"),
    ("no", "law (S.); lá (Q.)"),
    ("not", "ú- (S.)"),

    # --- names from the legends, kept with their accents ---
    ("Lórien", "Lothlórien (S.); Lórien (Q.)"),
    ("Eärendil", "Eärendil (Q.), the Mariner"),
    ("Fëanor", "Fëanor (Q.), Spirit of Fire"),
    ("Manwë", "Manwë (Q.), Elder King"),
]

# ---------------------------------------------------------------------------
# Elvish -> English  (eziv.vux = words, iziv.vux = meanings)
# Written on its own; many pairs are the same as above.
# ---------------------------------------------------------------------------
ELVISH_TO_ENGLISH = [
    # --- greetings and phrases ---
    ("suilad", "greeting, hello (S.)"),
    ("aiya", "hail! (Q.)"),
    ("mae govannen", "well met (S.)"),
    ("namárië", "farewell (Q.)"),
    ("novaer", "farewell, be well (S.)"),
    ("hannon le", "thank you (S.)"),
    ("pedo mellon a minno", "speak, friend, and enter (S.)"),
    ("noro lim", "run fast! (S.)"),
    ("elen síla lúmenn' omentielvo",
     "a star shines on the hour of our meeting (Q.)"),
    ("A Elbereth Gilthoniel", "O Elbereth Star-kindler (S.)"),
    ("gi melin", "I love you (S.)"),
    ("mellon nín", "my friend (S.)"),

    # --- sky and light ---
    ("Menel", "the heavens (S., Q.); sky, firmament (S.)"),
    ("vilya", "air, sky (Q.)"),
    ("Anor", "the Sun; sun (S.)"),
    ("Anar", "the Sun (Q.)"),
    ("Ithil", "the Moon; moon (S.)"),
    ("Isil", "the Moon (Q.)"),
    ("êl", "star (S.)"),
    ("el", "star (S., in names)"),
    ("elen", "star (Q.)"),
    ("eleni", "stars (Q.)"),
    ("elenath", "host of stars (S.)"),
    ("Elentári", "Star-queen (Q.)"),
    ("Elbereth", "Star-queen (S.)"),
    ("elin", "stars (S.)"),
    ("gil", "star, bright spark (S.)"),
    ("gilgalad", "starlight (S.)"),
    ("Gilthoniel", "Star-kindler (S.)"),
    ("calad", "light (S.)"),
    ("cala", "light (Q.)"),
    ("glîn", "gleam (S.)"),
    ("silivren", "glittering white (S.)"),
    ("aur", "day, morning (S.)"),
    ("aurë", "day, sunlight (Q.)"),
    ("dû", "night, nightfall (S.)"),
    ("lómë", "night, dusk (Q.)"),
    ("môr", "darkness (S.)"),
    ("fuin", "gloom, darkness (S.)"),
    ("gwath", "shadow, shade (S.)"),
    ("uial", "twilight (S.)"),
    ("tindómë", "starlit twilight (Q.)"),
    ("aduial", "evening (S.)"),
    ("minuial", "morrowdim, dawn (S.)"),
    ("amrûn", "sunrise, east (S.)"),
    ("Annûn", "the West; sunset (S.)"),
    ("rhûn", "east (S.)"),
    ("forod", "north (S.)"),
    ("harad", "south (S.)"),
    ("Eä", "the universe, the World that Is (Q.)"),
    ("fân", "cloud (S.)"),

    # --- water and weather ---
    ("nen", "water, lake, pool (S.)"),
    ("nén", "water (Q.)"),
    ("nîn", "waters; wet (S.)"),
    ("nínim", "snowdrop (S.)"),
    ("lanthir", "waterfall (S.)"),
    ("gaear", "sea (S.)"),
    ("ëar", "sea (Q.)"),
    ("Eärendil", "Sea-lover (Q.)"),
    ("Eärwen", "Sea-maiden (Q.)"),
    ("belegaer", "the Great Sea (S.)"),
    ("sîr", "river (S.)"),
    ("sírë", "river (Q.)"),
    ("duin", "great river (S.)"),
    ("celon", "stream (S.)"),
    ("ael", "lake, pool (S.)"),
    ("eithel", "well, spring (S.)"),
    ("ross", "rain, spray (S.)"),
    ("hith", "mist (S.)"),
    ("hísië", "mist (Q.)"),
    ("loss", "snow (S.)"),
    ("heleg", "ice (S.)"),
    ("gwaew", "wind (S.)"),
    ("súrë", "wind (Q.)"),
    ("alagos", "storm of wind (S.)"),
    ("nîr", "tear (S.)"),
    ("lond", "haven (S.)"),
    ("falas", "shore, beach (S.)"),

    # --- land ---
    ("Arda", "the world, the realm (Q.)"),
    ("ambar", "world (Q.)"),
    ("Ennor", "Middle-earth (S.)"),
    ("Endor", "Middle-earth (Q.)"),
    ("ceven", "earth (S.)"),
    ("cemen", "earth (Q.)"),
    ("dôr", "land (S.)"),
    ("nórë", "land, country (Q.)"),
    ("ardh", "realm (S.)"),
    ("talaf", "ground, floor (S.)"),
    ("sarn", "stone (S.)"),
    ("sern", "stones (S.)"),
    ("ondo", "stone (Q.)"),
    ("orod", "mountain (S.)"),
    ("Orodruin", "Mountain of Fire (S.)"),
    ("ered", "mountains (S.)"),
    ("aegas", "mountain peak (S.)"),
    ("amon", "hill (S.)"),
    ("nan", "valley (S.)"),
    ("imlad", "deep valley (S.)"),
    ("tol", "island (S.)"),
    ("talath", "plain (S.)"),
    ("parth", "field, sward (S.)"),
    ("Mordor", "the Black Land (S.)"),

    # --- trees and plants ---
    ("taur", "forest (S.)"),
    ("taurë", "forest (Q.)"),
    ("eryn", "wood (S.)"),
    ("galadh", "tree (S.)"),
    ("Galadhrim", "Tree-people (S.)"),
    ("gelaidh", "trees (S.)"),
    ("alda", "tree (Q.)"),
    ("Nimloth", "the White Tree (S.)"),
    ("lass", "leaf (S.)"),
    ("lassë", "leaf (Q.)"),
    ("loth", "flower (S.)"),
    ("lótë", "flower (Q.)"),
    ("Lórien", "Dream-land (Q.)"),
    ("Lothlórien", "Dream-flower (S.)"),
    ("athelas", "kingsfoil (S.)"),
    ("eredh", "seed (S.)"),

    # --- fire and metals ---
    ("naur", "fire (S.)"),
    ("nár", "fire (Q.)"),
    ("lach", "leaping flame (S.)"),
    ("Fëanor", "Spirit of Fire (Q., Sindarin form)"),
    ("malt", "gold (S.)"),
    ("mallen", "golden (S.)"),
    ("laurëa", "golden (Q.)"),
    ("celeb", "silver (S.)"),
    ("Celebrimbor", "Silver-fist (S.)"),
    ("telpë", "silver (Q.)"),
    ("mithril", "true-silver (S.)"),
    ("ang", "iron (S.)"),
    ("mîr", "jewel (S.)"),
    ("mírdan", "jewel-smith (S.)"),

    # --- colours ---
    ("glân", "white, clear (S.)"),
    ("morn", "black, dark (S.)"),
    ("dûr", "dark, sombre (S.)"),
    ("caran", "red (S.)"),
    ("luin", "blue (S.)"),
    ("luinë", "blue (Q.)"),
    ("calen", "green (S.)"),
    ("mith", "grey (S.)"),
    ("malen", "yellow (S.)"),

    # --- peoples and creatures ---
    ("edhel", "elf (S.)"),
    ("edhil", "elves (S.)"),
    ("Elda", "elf; an Elf of the West (Q.)"),
    ("Eldar", "the Elves (Q.)"),
    ("Quendë", "Elf, one of the Quendi (Q.)"),
    ("Eldamar", "Elvenhome (Q.)"),
    ("adan", "man, human (S.)"),
    ("edain", "men (S.)"),
    ("atan", "man, human (Q.)"),
    ("Dúnadan", "Man of the West (S.)"),
    ("naug", "dwarf (S.)"),
    ("perian", "halfling (S.)"),
    ("orch", "orc (S.)"),
    ("onod", "ent (S.)"),
    ("ithron", "wizard (S.)"),
    ("istar", "wizard (Q.)"),
    ("Mithrandir", "Grey Pilgrim (S.)"),
    ("randir", "wanderer (S.)"),
    ("amlug", "dragon (S.)"),
    ("draug", "wolf (S.)"),
    ("roch", "horse (S.)"),
    ("rochir", "horse-lord (S.)"),
    ("thoron", "eagle (S.)"),
    ("aew", "bird (S.)"),
    ("aiwë", "bird (Q.)"),
    ("alph", "swan (S.)"),
    ("ungol", "spider (S.)"),
    ("hû", "hound, dog (S.)"),
    ("tinúviel", "nightingale (S.)"),
    ("lómelindë", "nightingale (Q.)"),

    # --- family and rank ---
    ("mellon", "friend (S.)"),
    ("mellyn", "friends (S.)"),
    ("meldo", "friend (Q.)"),
    ("meleth", "love (S.)"),
    ("aran", "king (S., Q.); Aran, as a title (S.)"),
    ("erain", "kings (S.)"),
    ("rían", "queen (S.)"),
    ("tári", "queen (Q.)"),
    ("hîr", "lord, master (S.)"),
    ("hiril", "lady (S.)"),
    ("heru", "lord (Q.)"),
    ("ernil", "prince (S.)"),
    ("adar", "father (S.)"),
    ("atar", "father (Q.)"),
    ("naneth", "mother (S.)"),
    ("amil", "mother (Q.)"),
    ("ion", "son (S.)"),
    ("iell", "daughter, girl (S.)"),
    ("muindor", "brother (S.)"),
    ("muinthel", "sister (S.)"),
    ("hên", "child (S.)"),
    ("hîn", "children (S.)"),
    ("bess", "woman, wife (S.)"),
    ("coth", "enemy (S.)"),

    # --- war and crafts ---
    ("auth", "war, battle (S.)"),
    ("maethor", "warrior (S.)"),
    ("megil", "sword (S.)"),
    ("macil", "sword (Q.)"),
    ("thand", "shield (S.)"),
    ("peng", "bow (S.)"),
    ("pilin", "arrow (S., Q.)"),
    ("ech", "spear (S.)"),
    ("thôl", "helm (S.)"),
    ("rî", "crown (S.)"),
    ("corf", "ring (S.)"),
    ("cair", "ship (S.)"),
    ("cirya", "ship (Q.)"),
    ("lunt", "boat (S.)"),

    # --- places and buildings ---
    ("men", "way, road (S.)"),
    ("lembas", "waybread (S.)"),
    ("bâd", "path, beaten track (S.)"),
    ("iant", "bridge (S.)"),
    ("annon", "gate (S.)"),
    ("fen", "door (S.)"),
    ("ram", "wall (S.)"),
    ("tirith", "watch, guard (S.)"),
    ("pendrath", "stair (S.)"),
    ("minas", "tower (S.)"),
    ("Minas Tirith", "Tower of Guard (S.)"),
    ("Minas Ithil", "Tower of the Moon (S.)"),
    ("Minas Anor", "Tower of the Sun (S.)"),
    ("mindon", "tower (Q.)"),
    ("barad", "fortress, tower (S.)"),
    ("ost", "city, fortress (S.)"),
    ("bar", "house, home (S.)"),
    ("mar", "home, dwelling (S.)"),
    ("tham", "hall (S.)"),

    # --- mind, heart and speech ---
    ("peth", "word (S.)"),
    ("quetta", "word (Q.)"),
    ("eneth", "name (S.)"),
    ("essë", "name (Q.)"),
    ("lam", "tongue, language (S.)"),
    ("lambë", "tongue, language (Q.)"),
    ("tengwa", "letter (Q.)"),
    ("tengwar", "letters (Q.)"),
    ("parma", "book (Q.)"),
    ("glîr", "song, poem (S.)"),
    ("lindë", "song (Q.)"),
    ("pedo", "speak! (S.)"),
    ("minno", "enter! (S.)"),
    ("lasto", "listen! (S.)"),
    ("tiro", "look! watch! (S.)"),
    ("daro", "stop! halt! (S.)"),
    ("ego", "begone! (S.)"),
    ("tolo", "come! (S.)"),
    ("hûn", "heart (S.)"),
    ("ind", "mind, inner thought (S.)"),
    ("faer", "spirit (S.)"),
    ("fëa", "spirit, soul (Q.)"),
    ("hröa", "body (Q.)"),
    ("ôl", "dream (S.)"),
    ("olor", "dream (Q.)"),
    ("lórë", "slumber (Q.)"),
    ("estel", "hope, trust (S.)"),
    ("amdir", "hope (S.)"),
    ("sîdh", "peace (S.)"),
    ("gell", "joy (S.)"),
    ("alassë", "joy (Q.)"),
    ("nírnaeth", "lamentation (S.)"),
    ("gost", "dread (S.)"),
    ("gurth", "death (S.)"),
    ("cuil", "life (S.)"),
    ("golu", "lore, wisdom (S.)"),
    ("aglar", "glory (S.)"),
    ("alcar", "glory (Q.)"),
    ("tûr", "power, mastery (S.)"),

    # --- qualities ---
    ("maer", "good (S.)"),
    ("mára", "good (Q.)"),
    ("beleg", "great, mighty (S.)"),
    ("niben", "small (S.)"),
    ("iaur", "old (S.)"),
    ("vinya", "new (Q.)"),
    ("lim", "swift; clear (S.)"),
    ("ring", "cold (S.)"),
    ("bain", "beautiful (S.)"),
    ("vanima", "fair (Q.)"),
    ("vanya", "fair, beautiful (Q.)"),
    ("goll", "wise (S.)"),

    # --- body and food ---
    ("cam", "hand (S.)"),
    ("má", "hand (Q.)"),
    ("hen", "eye (S., Q.)"),
    ("dôl", "head (S.)"),
    ("tâl", "foot (S.)"),
    ("bass", "bread (S.)"),
    ("limpë", "wine, drink of the Eldar (Q.)"),
    ("glî", "honey (S.)"),

    # --- seasons and numbers ---
    ("ethuil", "spring (S.)"),
    ("tuilë", "spring (Q.)"),
    ("laer", "summer (S.)"),
    ("iavas", "autumn (S.)"),
    ("yávië", "autumn (Q.)"),
    ("rhîw", "winter (S.)"),
    ("hrívë", "winter (Q.)"),
    ("lúmë", "hour, time (Q.)"),
    ("min", "one (S.)"),
    ("tâd", "two (S.)"),
    ("neledh", "three (S.)"),
    ("canad", "four (S.)"),
    ("leben", "five (S.)"),
    ("eneg", "six (S.)"),
    ("odog", "seven (S.)"),
    ("toloth", "eight (S.)"),
    ("neder", "nine (S.)"),
    ("pae", "ten (S.)"),
    ("law", "no (S.)"),
]


def write_lines(name, lines):
    """Write lines as cp1254 with CR LF after every line (also the last)."""
    data = "".join(line + EOL for line in lines).encode(ENCODING)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    return len(lines)


def lowered(text):
    """The lookup's lower-casing: Turkish I and İ both lower to i, ı stays ı."""
    return text.replace("İ", "i").replace("I", "i").lower()


def words_first(pairs):
    """Each entry before the longer entries that begin with it, case aside, and the list's order
    otherwise: typed in full, an entry shows the first result's meaning."""
    keys = []
    for i, (word, _) in enumerate(pairs):
        low = lowered(word)
        longer = [j for j, (other, _) in enumerate(pairs)
                  if len(other) > len(word) and lowered(other).startswith(low)]
        keys.append((min([i] + longer), len(word), i))
    return [pairs[i] for _, _, i in sorted(keys)]


def write_pair(word_file, meaning_file, pairs):
    pairs = words_first(pairs)
    words = [w for w, _ in pairs]
    meanings = [m for _, m in pairs]
    for text in words + meanings:
        assert text and text == text.strip(), repr(text)
        assert "\r" not in text and "\n" not in text, repr(text)
    assert len(words) == len(meanings)
    # Each entry once, case aside: a later one would only ever show the first one's meaning.
    seen = set()
    for word in words:
        assert word.lower() not in seen, repr(word)
        seen.add(word.lower())
    n_words = write_lines(word_file, words)
    n_meanings = write_lines(meaning_file, meanings)
    assert n_words == n_meanings, (word_file, n_words, n_meanings)
    print("%s / %s: %d lines" % (word_file, meaning_file, n_words))
    return n_words


def main():
    n1 = write_pair("idic.vux", "edic.vux", ENGLISH_TO_ELVISH)
    n2 = write_pair("eziv.vux", "iziv.vux", ELVISH_TO_ENGLISH)
    assert n1 >= 170 and n2 >= 170, (n1, n2)


if __name__ == "__main__":
    main()
