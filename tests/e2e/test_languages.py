"""Pastrel in the system's language, chosen by LANG alone (LC_ALL and LANGUAGE unset): under
de_DE.UTF-8 the selection window, the menus, a question and its buttons (Qt's own "Ja" and
"Nein"), the Poker table's labels, the About text, the Solitaire columns and the result after a
redraw are German, the bankroll goes by one name wherever it is named, and the German access
keys work; the same in French; in English (C.UTF-8 and en_US.UTF-8) every one of them reads as
it always has. Read through the accessibility tree, driven with real keys and a real pointer."""
import re
import time

from harness import check, run, wait_until

NB = "\u00a0"
LANGUAGES = {
    "de_DE.UTF-8": {
        "select": "Spiel auswählen",
        "file": "Datei", "help": "Hilfe", "return": "Zurück zum Hauptmenü", "exit": "Beenden",
        "deal": "Geben", "redraw": "Ziehen", "shuffle": "Mischen", "solitaire": "Solitär",
        "hands": ["Royal Flush", "Straight Flush", "Vierling", "Full House", "Flush", "Straße", "Drilling",
                  "Zwei Paare", "Ein Paar"],
        "lose": "Verloren",
        "return question": "Möchten Sie wirklich zum Hauptmenü zurückkehren? Das Spiel wird dann beendet.",
        "quit question": "Möchten Sie Pastrel wirklich beenden?",
        "yes": "Ja", "no": "Nein",
        "hands dealt": "Gespielte Hände: 1", "message": "Karte zum Halten anklicken",
        "about": "Über Pastrel", "about keys": ("alt+h", "b"), "about title": "Über Pastrel",
        "description": "Sechs Kartenspiele in einem. Vielen Dank an die Website unten für ihre Hinweise zur "
                       "Kartenbibliothek, auf der diese Spiele beruhen und mit der die Karten links gezeichnet "
                       "werden. Sie finden sie unter:",
        # The bankroll's one name: the label's caption before a game and the spoken result.
        "score caption": "Guthaben", "bankroll": "Guthaben",
        "columns": {2: "Spalte 2: 1 verdeckt, ", 6: "Spalte 6: 5 verdeckt, "},
        # File, then Exit; the question's Yes
        "exit keys": ("alt+d", "b"), "yes key": "alt+j",
    },
    "fr_FR.UTF-8": {
        "select": "Choisissez un jeu",
        "file": "Fichier", "help": "Aide", "return": "Retour au menu principal", "exit": "Quitter",
        "deal": "Distribuer", "redraw": "Tirer", "shuffle": "Mélanger", "solitaire": "Solitaire",
        "hands": ["Quinte flush royale", "Quinte flush", "Carré", "Full", "Couleur", "Quinte", "Brelan",
                  "Deux paires", "Une paire"],
        "lose": "Perdu",
        "return question": "Voulez-vous vraiment revenir au menu principal" + NB + "? La partie sera terminée.",
        "quit question": "Voulez-vous vraiment quitter" + NB + "?",
        "yes": "Oui", "no": "Non",
        "hands dealt": "Mains distribuées" + NB + ": 1", "message": "Cliquez sur une carte pour la garder",
        "about": "À propos", "about keys": ("alt+a", "p"), "about title": "À propos de Pastrel",
        "description": "Six jeux de cartes réunis en un. Merci au site ci-dessous pour ses informations sur la "
                       "bibliothèque de cartes de ces jeux, qui dessine les cartes affichées à gauche. Adresse"
                       + NB + ":",
        "score caption": "Capital", "bankroll": "Capital",
        "columns": {2: "Colonne 2" + NB + ": 1 carte face cachée, ", 6: "Colonne 6" + NB + ": 5 cartes face cachée, "},
        "exit keys": ("alt+f", "q"), "yes key": "alt+o",
    },
}
ENGLISH = {
    "select": "Select a game",
    "file": "File", "help": "Help", "return": "Return to Main Menu", "exit": "Exit",
    "deal": "Deal", "redraw": "Redraw", "shuffle": "Shuffle", "solitaire": "Solitaire",
    "hands": ["Royal Flush", "Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
              "Three of a Kind", "Two Pair", "Two of a Kind"],
    "lose": "You Lose",
    "return question": "Are you sure you want to return to the main menu, it will end the game?",
    "quit question": "Are you sure you want to quit?",
    "yes": "Yes", "no": "No",
    "hands dealt": "Hands Dealt: 1", "message": "Click a card to hold it",
    "about": "About", "about keys": ("alt+h", "a"), "about title": "About Pastrel",
    "description": "A set of 6 card games mixed into one. Many thanks to the site below for its information on "
                   "the card-drawing library these games are built on, which draws the cards on the left. Find it at:",
    # The design's caption of the bankroll label, and the spoken result's word.
    "score caption": "Score", "bankroll": "Bankroll",
    "columns": {2: "Column 2: 1 face down, ", 6: "Column 6: 5 face down, "},
    "exit keys": ("alt+f", "x"), "yes key": "alt+y",
}
LANGUAGES["C.UTF-8"] = ENGLISH
LANGUAGES["en_US.UTF-8"] = ENGLISH


def words(text):
    return " ".join(text.split())


def key(app, *names):
    for name in names:
        app.xdotool("key", "--clearmodifiers", name)


def top(app, name):
    return app.a11y.find(name=name, showing=True, depth=1, timeout=10)


def question(app, title):
    """The message box over the window titled `title`: a top-level node of that name that is
    not the window itself."""
    def box():
        found = [n for n in app.a11y.find_all(name=title, showing=True, depth=1) if n.role != "frame"]
        return found[0] if found else None
    return wait_until(box, 10, "a question over " + repr(title))


def asks(app, game, texts, wanted):
    box = question(app, game.title)
    check(box.find("label", wanted, showing=True) is not None, "the question reads %r" % wanted)
    buttons = sorted(b.name for b in box.find_all("push button", showing=True))
    check(buttons == sorted([texts["yes"], texts["no"]]),
          "its buttons are %s and %s: %s" % (texts["yes"], texts["no"], buttons))
    return box


def one_language(app, locale):
    texts = LANGUAGES[locale]
    main = app.window("Pastrel")
    node = top(app, "Pastrel")
    check(node.find("label", texts["select"], showing=True) is not None, "%s: the selection window reads %r"
          % (locale, texts["select"]))
    for entry in ("file", "help"):
        check(node.find("menu item", texts[entry]) is not None or node.find("menu", texts[entry]) is not None,
              "%s: the menu bar has %r" % (locale, texts[entry]))

    main.click(150, 100)  # the Poker card
    poker = app.window("Poker")
    frame = top(app, "Poker")
    check(frame.find("menu item", texts["return"]) is not None, "%s: the File menu has %r" % (locale, texts["return"]))
    check(frame.find("menu item", texts["about"]) is not None, "%s: the Help menu has %r" % (locale, texts["about"]))
    # The bankroll label before a game: hidden, but in the tree with its caption.
    score = [n.name for n in frame.find_all("label") if n.name in (texts["score caption"], "Score", "Punkte")]
    check(score == [texts["score caption"]], "%s: the bankroll label's caption is %r: %s"
          % (locale, texts["score caption"], score))
    poker.key("F2")
    go = frame.find("push button", texts["deal"], showing=True)
    check(frame.find("push button", texts["shuffle"], showing=True) is not None,
          "%s: the table has %r" % (locale, texts["shuffle"]))
    poker.focus()
    key(app, "Return")
    # The button reads Redraw as soon as the deal starts, and takes keys once the cards are down.
    check(wait_until(lambda: go.name == texts["redraw"] and go.has("sensitive"), 10, "the button to offer the redraw"),
          "%s: after the deal the button reads %r" % (locale, texts["redraw"]))
    key(app, "Return")
    wait_until(lambda: go.name == texts["deal"] and go.has("sensitive"), 10, "the redraw to end")
    result = re.compile("^(%s) - |^%s$" % ("|".join(map(re.escape, texts["hands"])), re.escape(texts["lose"])))
    line = frame.find("label", result, showing=True, timeout=10)
    check(line is not None, "%s: the result after the redraw is a caption of the language: %r" % (locale, line.name))
    # (the announcement gives a no-break space as a plain one)
    said = frame.find("notification", lambda name: words(line.name) in words(name), showing=True).name
    check(re.search(r"\. %s \S" % re.escape(texts["bankroll"]), words(said)) is not None,
          "%s: the result is spoken with the bankroll as %r: %r" % (locale, texts["bankroll"], said))
    check(frame.find("label", texts["hands dealt"], showing=True) is not None,
          "%s: the hands label reads %r" % (locale, texts["hands dealt"]))
    check(frame.find("label", texts["message"], showing=True) is not None,
          "%s: the table says %r" % (locale, texts["message"]))

    # The About box's description, opened by the language's own keys.
    about = app.by_menu(poker, texts["about keys"], texts["about title"])
    box = top(app, texts["about title"])
    # Its name goes on with the address it leads to, read out with it by a screen reader.
    addresses = [link.name for link in box.find_all("link", showing=True)]
    check(box.find("label", lambda name: any(name == texts["description"] + " " + a for a in addresses),
                   showing=True) is not None,
          "%s: the About box's description reads %r, then its address" % (locale, texts["description"]))
    about.key("Escape")
    app.wait_gone(about)

    # Return to Main Menu while playing asks; No (Escape) keeps the game.
    poker.key("ctrl+m")
    box = asks(app, poker, texts, texts["return question"])
    key(app, "Escape")
    wait_until(lambda: not [n for n in app.a11y.find_all(name="Poker", showing=True, depth=1) if n.role != "frame"],
               10, "No to close the question")
    check(poker.visible(), "%s: %s keeps the game" % (locale, texts["no"]))
    del box

    # Back to the selection window (Yes by its own key), and a Solitaire deal.
    poker.key("ctrl+m")
    asks(app, poker, texts, texts["return question"])
    key(app, texts["yes key"])
    main = app.window("Pastrel")
    main.click(300, 100)  # the Solitaire card
    solitaire = app.window(texts["solitaire"])
    frame = top(app, texts["solitaire"])
    solitaire.key("F2")
    for column, start in texts["columns"].items():
        check(frame.find("label", lambda name, start=start: name.startswith(start), showing=True) is not None,
              "%s: Solitaire's column %d reads %r..." % (locale, column, start))

    # File > Exit by the language's own keys; Yes by its own key ends the program.
    solitaire.key(*texts["exit keys"])
    asks(app, solitaire, texts, texts["quit question"])
    key(app, texts["yes key"])
    check(app.wait_exit() == 0, "%s: %s, then %s by its key, ends the program with status 0"
          % (locale, texts["exit"], texts["yes"]))


def languages(app):
    first = True
    for locale in ("de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8", "en_US.UTF-8"):
        if not first:
            app.env["LANG"] = locale
            app.start()
            time.sleep(0.3)
        first = False
        one_language(app, locale)


if __name__ == "__main__":
    # The language comes from LANG: nothing that would override it.
    run(languages, accessible=True, env={"LANG": "de_DE.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""})
