#pragma once
// The program options (table Opcao) as the shell's windows read and write them:
// the options dialog's row, its pages by quarter and its checks at OK, and the
// settings of the trial-balance import wizard.
#include "entities/registration/opcao_entity.h"

#include <QString>
#include <QStringList>

class TKVAlertList;

namespace DiopsOpcao {

// Loads row 1 into row (OpcaoID 1 only, when the row does not exist) and sets the
// empty switches to "N". True when the row does not exist yet.
bool AbrirOpcao(TOpcaoModel &row);

// The captions of the options dialog's pages for the quarter, in order; the
// movement-validation page only from 2017 and when the program has it.
QStringList Paginas(const QString &trimestre, bool comValidacaoMovPESL);

// The checks of OK (proxy, SMTP and default municipality); true when there is
// nothing to show.
bool Validar(const TOpcaoModel &row, TKVAlertList &alerts);

// Inserts the row when it is new, updates it otherwise.
void Gravar(TOpcaoModel &row, bool novo);

} // namespace DiopsOpcao

// The trial-balance import wizard's settings of the current operator and quarter:
// the options row read when the wizard opens (or a new one with the next OpcaoID),
// written back when it closes.
class TOpcaoImportaBalancete {
public:
    TOpcaoImportaBalancete();

    bool Existe() const { return m_existe; }
    // Of the stored row ("S" is true); false and empty for a new one.
    bool NaoValidar7oDig() const;
    QString NomeArquivo() const;
    bool ZeroEsquerda() const;

    // BalanceteZeroEsq "S"/"N" and the first 255 characters of the file name;
    // the row is inserted or updated.
    void Gravar(bool zeroEsquerda, const QString &nomeArquivo);

private:
    TOpcaoDAL m_dal;
    TOpcaoModel m_model;
    bool m_existe = false;
};
