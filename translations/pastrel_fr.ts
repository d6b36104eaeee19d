<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CardNames</name>
    <message>
        <source>Spades</source>
        <translation>pique</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>cœur</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>carreau</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>trèfle</translation>
    </message>
    <message>
        <source>Ace</source>
        <translation>As</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Deux</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Trois</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Quatre</translation>
    </message>
    <message>
        <source>Five</source>
        <translation>Cinq</translation>
    </message>
    <message>
        <source>Six</source>
        <translation>Six</translation>
    </message>
    <message>
        <source>Seven</source>
        <translation>Sept</translation>
    </message>
    <message>
        <source>Eight</source>
        <translation>Huit</translation>
    </message>
    <message>
        <source>Nine</source>
        <translation>Neuf</translation>
    </message>
    <message>
        <source>Ten</source>
        <translation>Dix</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Valet</translation>
    </message>
    <message>
        <source>Queen</source>
        <translation>Dame</translation>
    </message>
    <message>
        <source>King</source>
        <translation>Roi</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>%1 is the value (&quot;Ace&quot;, &quot;Ten&quot;, &quot;King&quot;), %2 the suit (&quot;Spades&quot;)</extracomment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Card back %1</source>
        <translation>Dos de carte %1</translation>
    </message>
    <message>
        <source>Picture card %1</source>
        <translation>Carte illustrée %1</translation>
    </message>
    <message>
        <source>Blue lattice</source>
        <translation>Treillis bleu</translation>
    </message>
    <message>
        <source>Red medallion</source>
        <translation>Médaillon rouge</translation>
    </message>
    <message>
        <source>Green stripes</source>
        <translation>Rayures vertes</translation>
    </message>
    <message>
        <source>Black checks</source>
        <translation>Damier noir</translation>
    </message>
    <message>
        <source>Orange dots</source>
        <translation>Pois orange</translation>
    </message>
    <message>
        <source>Teal waves</source>
        <translation>Vagues bleu canard</translation>
    </message>
    <message>
        <source>Purple scales</source>
        <translation>Écailles violettes</translation>
    </message>
    <message>
        <source>Brown frames</source>
        <translation>Cadres bruns</translation>
    </message>
    <message>
        <source>Navy stars</source>
        <translation>Étoiles bleu marine</translation>
    </message>
    <message>
        <source>Sky blue sun</source>
        <translation>Soleil bleu ciel</translation>
    </message>
    <message>
        <source>Pink slants</source>
        <translation>Hachures roses</translation>
    </message>
    <message>
        <source>Olive honeycomb</source>
        <translation>Nid d&apos;abeille olive</translation>
    </message>
    <message>
        <source>Slate tartan</source>
        <translation>Tartan ardoise</translation>
    </message>
</context>
<context>
    <name>FrmAbout</name>
    <message>
        <source>Visit my web site at: </source>
        <translation>Mon site web&#xa0;: </translation>
    </message>
    <message>
        <source>A set of 6 card games mixed into one. Many thanks to the site below for its information on the card-drawing library these games are built on, which draws the cards on the left. Find it at:</source>
        <translation>Six jeux de cartes réunis en un. Merci au site ci-dessous pour ses informations sur la bibliothèque de cartes de ces jeux, qui dessine les cartes affichées à gauche. Adresse&#xa0;:</translation>
    </message>
    <message>
        <source>Warning: this program may not be copied, changed or passed on without the author&apos;s permission. Comments and questions are welcome at pastrel.author@example.com.</source>
        <translation>Avertissement&#xa0;: ce programme ne peut être ni copié, ni modifié, ni transmis sans l&apos;autorisation de l&apos;auteur. Commentaires et questions&#xa0;: pastrel.author@example.com.</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>, highlighted</source>
        <translation>, en surbrillance</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Infos &amp;système...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
</context>
<context>
    <name>FrmHowToPlay</name>
    <message>
        <source>How to Play ... Card Game</source>
        <translation>Comment jouer ... Jeu de cartes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>How to Play ... %1</source>
        <translation>Comment jouer ... %1</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Game 1</source>
        <translation>Jeu 1</translation>
    </message>
    <message>
        <source>Game 2</source>
        <translation>Jeu 2</translation>
    </message>
    <message>
        <source>Game 7</source>
        <translation>Jeu 7</translation>
    </message>
    <message>
        <source>Game 4</source>
        <translation>Jeu 4</translation>
    </message>
    <message>
        <source>Game 5</source>
        <translation>Jeu 5</translation>
    </message>
    <message>
        <source>Game 6</source>
        <translation>Jeu 6</translation>
    </message>
    <message>
        <source>Game &amp;%1</source>
        <translation>Jeu &amp;%1</translation>
    </message>
    <message>
        <source>Select a game</source>
        <translation>Choisissez un jeu</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New Game </source>
        <translation>&amp;Nouvelle partie </translation>
    </message>
    <message>
        <source>&amp;Options ...</source>
        <translation>&amp;Options ...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;How to Play</source>
        <translation>&amp;Comment jouer</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>; %1 highlighted</source>
        <translation>&#xa0;; %1 en surbrillance</translation>
    </message>
</context>
<context>
    <name>FrmOptions</name>
    <message>
        <source>Options - Card Game</source>
        <translation>Options - Jeu de cartes</translation>
    </message>
    <message>
        <source>Options - %1</source>
        <translation>Options - %1</translation>
    </message>
    <message>
        <source>Options - General</source>
        <translation>Options - Général</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Show Card Animation</source>
        <translation>Animer les cartes</translation>
    </message>
    <message>
        <source>Select a card background</source>
        <translation>Choisissez un dos de carte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Card backs 53 to 65; chosen: %1</source>
        <translation>Dos de carte 53 à 65&#xa0;; choisi&#xa0;: %1</translation>
    </message>
    <message>
        <source>Chosen: %1</source>
        <translation>Choisi&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>FrmPoker</name>
    <message>
        <source>&amp;Deal</source>
        <translation>&amp;Distribuer</translation>
    </message>
    <message>
        <source>Re&amp;draw</source>
        <translation>&amp;Tirer</translation>
    </message>
    <message>
        <source>You&apos;ve ran out of money.  Start a new game</source>
        <translation>Vous n&apos;avez plus d&apos;argent.  Commencez une nouvelle partie</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mélanger</translation>
    </message>
    <message>
        <source>Hands Dealt: %1</source>
        <translation>Mains distribuées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Hand - $5</source>
        <translation>Main - 5 $</translation>
    </message>
    <message>
        <source>Discard (%1)</source>
        <translation>Défausse (%1)</translation>
    </message>
    <message>
        <source>Deck (%1)</source>
        <translation>Pioche (%1)</translation>
    </message>
    <message>
        <source>Click a card to hold it</source>
        <translation>Cliquez sur une carte pour la garder</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Capital</translation>
    </message>
    <message>
        <source>Poker table</source>
        <translation>Table de poker</translation>
    </message>
    <message>
        <source>held</source>
        <translation>gardée</translation>
    </message>
    <message>
        <source>%1 held</source>
        <translation>%1 gardée</translation>
    </message>
    <message>
        <source>%1 not held</source>
        <translation>%1 non gardée</translation>
    </message>
    <message>
        <source>1 card</source>
        <translation>1 carte</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 cartes</translation>
    </message>
    <message>
        <source>Deck, %1</source>
        <translation>Pioche, %1</translation>
    </message>
    <message>
        <source>Discard, %1</source>
        <translation>Défausse, %1</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, gardée</translation>
    </message>
    <message>
        <source>Deck %1, Discard %2</source>
        <translation>Pioche %1, défausse %2</translation>
    </message>
    <message>
        <source>Press F2 for a new game</source>
        <translation>Appuyez sur F2 pour une nouvelle partie</translation>
    </message>
    <message>
        <source>New game. Bankroll %1</source>
        <translation>Nouvelle partie. Capital %1</translation>
    </message>
    <message>
        <source>Deck shuffled: %1 cards</source>
        <translation>Pioche mélangée : %1 cartes</translation>
    </message>
    <message>
        <source>%1. %2. Bankroll %3</source>
        <translation>%1. %2. Capital %3</translation>
    </message>
</context>
<context>
    <name>FrmSolitaire</name>
    <message>
        <source>Solitaire tableau</source>
        <translation>Tableau du solitaire</translation>
    </message>
    <message>
        <source>No cards dealt</source>
        <translation>Aucune carte distribuée</translation>
    </message>
    <message numerus="yes">
        <source>Column %1: %n face down, %2</source>
        <translation>
            <numerusform>Colonne %1&#xa0;: %n carte face cachée, %2</numerusform>
            <numerusform>Colonne %1&#xa0;: %n cartes face cachée, %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Card Game</source>
        <translation>Jeu de cartes</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Voulez-vous vraiment quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you want to return to the main menu, it will end the game?</source>
        <translation>Voulez-vous vraiment revenir au menu principal&#xa0;? La partie sera terminée.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Return to Main Menu</source>
        <translation>&amp;Retour au menu principal</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;How to Play...</source>
        <translation>&amp;Comment jouer...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>How To Play %1</source>
        <translation>Comment jouer&#xa0;: %1</translation>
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
        <translation>Solitaire</translation>
    </message>
    <message>
        <source>Game 3</source>
        <translation>Jeu 3</translation>
    </message>
    <message>
        <source>Game 4</source>
        <translation>Jeu 4</translation>
    </message>
    <message>
        <source>Game 5</source>
        <translation>Jeu 5</translation>
    </message>
    <message>
        <source>Game 6</source>
        <translation>Jeu 6</translation>
    </message>
    <message>
        <source>&amp;Poker</source>
        <translation>&amp;Poker</translation>
    </message>
    <message>
        <source>&amp;Solitaire</source>
        <translation>&amp;Solitaire</translation>
    </message>
    <message>
        <source>Game 1</source>
        <translation>Jeu 1</translation>
    </message>
    <message>
        <source>Game 2</source>
        <translation>Jeu 2</translation>
    </message>
</context>
<context>
    <name>LinkMod</name>
    <message>
        <source>Errors occured.  Could not open label link.</source>
        <translation>Des erreurs sont survenues.  Impossible d&apos;ouvrir le lien.</translation>
    </message>
    <message>
        <source>Label Link not set up correctly, couldn&apos;t find url</source>
        <translation>Lien mal configuré, adresse introuvable</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>MainMod</name>
    <message>
        <source>This is how to play %1</source>
        <translation>Voici comment jouer&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Paytable</name>
    <message>
        <source>Royal Flush</source>
        <translation>Quinte flush royale</translation>
    </message>
    <message>
        <source>Straight Flush</source>
        <translation>Quinte flush</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Flush</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Quinte</translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <translation>Brelan</translation>
    </message>
    <message>
        <source>Two Pair</source>
        <translation>Deux paires</translation>
    </message>
    <message>
        <source>Two of a Kind</source>
        <translation>Une paire</translation>
    </message>
    <message>
        <source>You Lose</source>
        <translation>Perdu</translation>
    </message>
</context>
<context>
    <name>SysInfo</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Les informations système sont indisponibles pour le moment</translation>
    </message>
</context>
</TS>
