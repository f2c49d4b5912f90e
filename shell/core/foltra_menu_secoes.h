#pragma once
// The sections ("quadros") of one quarter as plain data: which exist, the group
// each stands under, the class name of the window that edits it, its picture and
// the number that identifies it. The navigation menu (TFOLTRAMenu) builds its tree
// from this list; the availability rules by modality are applied elsewhere
// (DiopsMain::AvisoQuadro).
#include <QString>
#include <vector>

// One group of the tree, in the order the groups are added.
struct TFOLTRAGrupo {
    QString Caption;
    QString Image;
};

// One section of a quarter.
struct TFOLTRASecao {
    QString Text;        // caption in the tree
    QString CaptionForm; // caption above the docked window (Text when none is given)
    QString Grupo;       // the group's caption
    int EnumID = -1;
    QString FormClass; // registered class name of the window; empty: the start page
    QString Image;     // 16 x 16 picture resource
};

namespace FOLTRAMenuSecoes {
extern const QString GrupoPaginaInicial;
extern const QString GrupoXMLCadastral;
extern const QString GrupoXMLFinanceiro;
extern const QString GrupoInformacoesContabeis;

// The four groups: "Pagina Inicial", "XML Cadastral", "XML Financeiro", "Informações Contábeis".
std::vector<TFOLTRAGrupo> Grupos();
// The sections listed for the quarter (YYYYQQ), in menu order. Codes are compared
// as text, character by character.
std::vector<TFOLTRASecao> Secoes(const QString &trimestre);
// Every window class a quarter the program offers ("200701" to "203004") lists,
// each once, in the order first met.
std::vector<QString> ClassesDeJanela();
} // namespace FOLTRAMenuSecoes
