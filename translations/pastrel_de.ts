<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CardNames</name>
    <message>
        <source>Spades</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>Karo</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Ace</source>
        <translation>Ass</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Zwei</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Drei</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Vier</translation>
    </message>
    <message>
        <source>Five</source>
        <translation>Fünf</translation>
    </message>
    <message>
        <source>Six</source>
        <translation>Sechs</translation>
    </message>
    <message>
        <source>Seven</source>
        <translation>Sieben</translation>
    </message>
    <message>
        <source>Eight</source>
        <translation>Acht</translation>
    </message>
    <message>
        <source>Nine</source>
        <translation>Neun</translation>
    </message>
    <message>
        <source>Ten</source>
        <translation>Zehn</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Bube</translation>
    </message>
    <message>
        <source>Queen</source>
        <translation>Dame</translation>
    </message>
    <message>
        <source>King</source>
        <translation>König</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>%1 is the value (&quot;Ace&quot;, &quot;Ten&quot;, &quot;King&quot;), %2 the suit (&quot;Spades&quot;)</extracomment>
        <translation>%2-%1</translation>
    </message>
    <message>
        <source>Card back %1</source>
        <translation>Kartenrückseite %1</translation>
    </message>
    <message>
        <source>Picture card %1</source>
        <translation>Bildkarte %1</translation>
    </message>
    <message>
        <source>Blue lattice</source>
        <translation>Blaues Gitter</translation>
    </message>
    <message>
        <source>Red medallion</source>
        <translation>Rotes Medaillon</translation>
    </message>
    <message>
        <source>Green stripes</source>
        <translation>Grüne Streifen</translation>
    </message>
    <message>
        <source>Black checks</source>
        <translation>Schwarze Karos</translation>
    </message>
    <message>
        <source>Orange dots</source>
        <translation>Orange Punkte</translation>
    </message>
    <message>
        <source>Teal waves</source>
        <translation>Petrolfarbene Wellen</translation>
    </message>
    <message>
        <source>Purple scales</source>
        <translation>Violette Schuppen</translation>
    </message>
    <message>
        <source>Brown frames</source>
        <translation>Braune Rahmen</translation>
    </message>
    <message>
        <source>Navy stars</source>
        <translation>Marineblaue Sterne</translation>
    </message>
    <message>
        <source>Sky blue sun</source>
        <translation>Himmelblaue Sonne</translation>
    </message>
    <message>
        <source>Pink slants</source>
        <translation>Rosa Schrägstreifen</translation>
    </message>
    <message>
        <source>Olive honeycomb</source>
        <translation>Olivgrüne Waben</translation>
    </message>
    <message>
        <source>Slate tartan</source>
        <translation>Schiefergrauer Tartan</translation>
    </message>
</context>
<context>
    <name>FrmAbout</name>
    <message>
        <source>Visit my web site at: </source>
        <translation>Meine Website: </translation>
    </message>
    <message>
        <source>A set of 6 card games mixed into one. Many thanks to the site below for its information on the card-drawing library these games are built on, which draws the cards on the left. Find it at:</source>
        <translation>Sechs Kartenspiele in einem. Vielen Dank an die Website unten für ihre Hinweise zur Kartenbibliothek, auf der diese Spiele beruhen und mit der die Karten links gezeichnet werden. Sie finden sie unter:</translation>
    </message>
    <message>
        <source>Warning: this program may not be copied, changed or passed on without the author&apos;s permission. Comments and questions are welcome at pastrel.author@example.com.</source>
        <translation>Warnung: Dieses Programm darf ohne Erlaubnis des Autors weder kopiert noch verändert oder weitergegeben werden. Kommentare und Fragen gern an pastrel.author@example.com.</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>, highlighted</source>
        <translation>, hervorgehoben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>FrmHowToPlay</name>
    <message>
        <source>How to Play ... Card Game</source>
        <translation>Spielanleitung ... Kartenspiel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>How to Play ... %1</source>
        <translation>Spielanleitung ... %1</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Game 1</source>
        <translation>Spiel 1</translation>
    </message>
    <message>
        <source>Game 2</source>
        <translation>Spiel 2</translation>
    </message>
    <message>
        <source>Game 7</source>
        <translation>Spiel 7</translation>
    </message>
    <message>
        <source>Game 4</source>
        <translation>Spiel 4</translation>
    </message>
    <message>
        <source>Game 5</source>
        <translation>Spiel 5</translation>
    </message>
    <message>
        <source>Game 6</source>
        <translation>Spiel 6</translation>
    </message>
    <message>
        <source>Game &amp;%1</source>
        <translation>Spiel &amp;%1</translation>
    </message>
    <message>
        <source>Select a game</source>
        <translation>Spiel auswählen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Game </source>
        <translation>&amp;Neues Spiel </translation>
    </message>
    <message>
        <source>&amp;Options ...</source>
        <translation>&amp;Optionen ...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;How to Play</source>
        <translation>&amp;Spielanleitung</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Pastrel</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>; %1 highlighted</source>
        <translation>; %1 hervorgehoben</translation>
    </message>
</context>
<context>
    <name>FrmOptions</name>
    <message>
        <source>Options - Card Game</source>
        <translation>Optionen - Kartenspiel</translation>
    </message>
    <message>
        <source>Options - %1</source>
        <translation>Optionen - %1</translation>
    </message>
    <message>
        <source>Options - General</source>
        <translation>Optionen - Allgemein</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Show Card Animation</source>
        <translation>Karten animieren</translation>
    </message>
    <message>
        <source>Select a card background</source>
        <translation>Kartenrückseite wählen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Card backs 53 to 65; chosen: %1</source>
        <translation>Kartenrückseiten 53 bis 65; gewählt: %1</translation>
    </message>
    <message>
        <source>Chosen: %1</source>
        <translation>Gewählt: %1</translation>
    </message>
</context>
<context>
    <name>FrmPoker</name>
    <message>
        <source>&amp;Deal</source>
        <translation>&amp;Geben</translation>
    </message>
    <message>
        <source>Re&amp;draw</source>
        <translation>&amp;Ziehen</translation>
    </message>
    <message>
        <source>You&apos;ve ran out of money.  Start a new game</source>
        <translation>Ihr Geld ist aufgebraucht.  Beginnen Sie ein neues Spiel</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mischen</translation>
    </message>
    <message>
        <source>Hands Dealt: %1</source>
        <translation>Gespielte Hände: %1</translation>
    </message>
    <message>
        <source>Hand - $5</source>
        <translation>Hand - 5 $</translation>
    </message>
    <message>
        <source>Discard (%1)</source>
        <translation>Ablage (%1)</translation>
    </message>
    <message>
        <source>Deck (%1)</source>
        <translation>Stapel (%1)</translation>
    </message>
    <message>
        <source>Click a card to hold it</source>
        <translation>Karte zum Halten anklicken</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Guthaben</translation>
    </message>
    <message>
        <source>Poker table</source>
        <translation>Pokertisch</translation>
    </message>
    <message>
        <source>held</source>
        <translation>gehalten</translation>
    </message>
    <message>
        <source>%1 held</source>
        <translation>%1 gehalten</translation>
    </message>
    <message>
        <source>%1 not held</source>
        <translation>%1 nicht gehalten</translation>
    </message>
    <message>
        <source>1 card</source>
        <translation>1 Karte</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 Karten</translation>
    </message>
    <message>
        <source>Deck, %1</source>
        <translation>Stapel, %1</translation>
    </message>
    <message>
        <source>Discard, %1</source>
        <translation>Ablage, %1</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, gehalten</translation>
    </message>
    <message>
        <source>Deck %1, Discard %2</source>
        <translation>Stapel %1, Ablage %2</translation>
    </message>
    <message>
        <source>Press F2 for a new game</source>
        <translation>Drücken Sie F2 für ein neues Spiel</translation>
    </message>
    <message>
        <source>New game. Bankroll %1</source>
        <translation>Neues Spiel. Guthaben %1</translation>
    </message>
    <message>
        <source>Deck shuffled: %1 cards</source>
        <translation>Stapel gemischt: %1 Karten</translation>
    </message>
    <message>
        <source>%1. %2. Bankroll %3</source>
        <translation>%1. %2. Guthaben %3</translation>
    </message>
</context>
<context>
    <name>FrmSolitaire</name>
    <message>
        <source>Solitaire tableau</source>
        <translation>Solitär-Auslage</translation>
    </message>
    <message>
        <source>No cards dealt</source>
        <translation>Keine Karten ausgeteilt</translation>
    </message>
    <message numerus="yes">
        <source>Column %1: %n face down, %2</source>
        <translation>
            <numerusform>Spalte %1: %n verdeckt, %2</numerusform>
            <numerusform>Spalte %1: %n verdeckt, %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Card Game</source>
        <translation>Kartenspiel</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Möchten Sie Pastrel wirklich beenden?</translation>
    </message>
    <message>
        <source>Are you sure you want to return to the main menu, it will end the game?</source>
        <translation>Möchten Sie wirklich zum Hauptmenü zurückkehren? Das Spiel wird dann beendet.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;Return to Main Menu</source>
        <translation>&amp;Zurück zum Hauptmenü</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;How to Play...</source>
        <translation>&amp;Spielanleitung...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Pastrel</translation>
    </message>
    <message>
        <source>How To Play %1</source>
        <translation>Spielanleitung %1</translation>
    </message>
</context>
<context>
    <name>Games</name>
    <message>
        <source>Poker</source>
        <translation>Poker</translation>
    </message>
    <message>
        <source>Solitaire</source>
        <translation>Solitär</translation>
    </message>
    <message>
        <source>Game 3</source>
        <translation>Spiel 3</translation>
    </message>
    <message>
        <source>Game 4</source>
        <translation>Spiel 4</translation>
    </message>
    <message>
        <source>Game 5</source>
        <translation>Spiel 5</translation>
    </message>
    <message>
        <source>Game 6</source>
        <translation>Spiel 6</translation>
    </message>
    <message>
        <source>&amp;Poker</source>
        <translation>&amp;Poker</translation>
    </message>
    <message>
        <source>&amp;Solitaire</source>
        <translation>&amp;Solitär</translation>
    </message>
    <message>
        <source>Game 1</source>
        <translation>Spiel 1</translation>
    </message>
    <message>
        <source>Game 2</source>
        <translation>Spiel 2</translation>
    </message>
</context>
<context>
    <name>LinkMod</name>
    <message>
        <source>Errors occured.  Could not open label link.</source>
        <translation>Es sind Fehler aufgetreten.  Der Link konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Label Link not set up correctly, couldn&apos;t find url</source>
        <translation>Link nicht richtig eingerichtet, Adresse nicht gefunden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>MainMod</name>
    <message>
        <source>This is how to play %1</source>
        <translation>So wird %1 gespielt</translation>
    </message>
</context>
<context>
    <name>Paytable</name>
    <message>
        <source>Royal Flush</source>
        <translation>Royal Flush</translation>
    </message>
    <message>
        <source>Straight Flush</source>
        <translation>Straight Flush</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation>Vierling</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Flush</source>
        <translation>Flush</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <translation>Drilling</translation>
    </message>
    <message>
        <source>Two Pair</source>
        <translation>Zwei Paare</translation>
    </message>
    <message>
        <source>Two of a Kind</source>
        <translation>Ein Paar</translation>
    </message>
    <message>
        <source>You Lose</source>
        <translation>Verloren</translation>
    </message>
</context>
<context>
    <name>SysInfo</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind derzeit nicht verfügbar</translation>
    </message>
</context>
</TS>
