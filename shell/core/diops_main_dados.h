#pragma once
// What the main window reads and decides without drawing: the operator and quarter
// the options row names, the header of that quarter, and whether a section is
// available for the operator's modality.
#include <QString>

class TOperadoraDAL;

namespace DiopsMainDados {

// The notice the main window shows before opening the selection dialog.
extern const QString AvisoSelecionar;

// Reads row 1 of Opcao into the application variables id_operadora and
// id_trimestre (empty when the row does not exist). The notice that leads the user
// to the selection dialog: the database holds no operator, or the remembered
// quarter does not exist; empty when the quarter is there.
QString CarregarSelecaoAtual();

// The header of the current operator and quarter, as the main window shows it.
struct TCabecalho {
    QString RegistroANS; // masked "#####-#"
    QString Nome;
    QString CNPJ;        // masked
    QString Competencia; // masked "####/##"
    QString Normativa;   // the chart of accounts in force, its first "472" read as "528"
};
// Reads the current quarter's operator row and sets the application variables
// nome_operadora, cnpj_operadora, digito_balancete and origem_balancete from it.
TCabecalho LerCabecalho();

// Why the section of that number may not be filled by the current operator in the
// quarter (the availability rules by modality); empty when it may.
QString AvisoQuadro(TOperadoraDAL &dal, int EnumID, const QString &operadora, const QString &trimestre);

} // namespace DiopsMainDados
