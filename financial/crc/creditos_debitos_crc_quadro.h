#pragma once
// Parcel 1 of the credit-risk capital as its windows edit it: the list of the current
// quarter's counterparts, and one counterpart in its dialog with the nine amounts on
// the template's fields (an in-memory table Campo, Descricao, Valor), checked in the
// dialog's order before it is stored.
#include "financial/quadro_aparencia.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>

struct TLinhaCreditosDebitosCRC {
    int Id = 0;
    QString RegistroANS;
    QString Nome;
};

namespace CreditosDebitosCRCQuadro {

// The quarter's rows ordered by registration.
QList<TLinhaCreditosDebitosCRC> Carregar();
void Excluir(int Id);
QString PerguntaExcluir(const TLinhaCreditosDebitosCRC &Linha);
// The typed registration as its integer value left-padded to six digits ("1234" gives
// "001234"; a text that is not a number gives "000000").
QString RegistroSeisDigitos(const QString &Texto);
// The counterpart's name in TB_Operadora, "?" when it is not there.
QString NomeDaOperadora(const QString &RegistroANS);
// "#####-#": "123456" gives "12345-6".
QString RegistroComMascara(const QString &RegistroANS);
// The first row (from 0) whose name (porNome) or registration begins with the text,
// case ignored; -1 when none. A registration is compared by its digits only.
int Localizar(const QList<TLinhaCreditosDebitosCRC> &Linhas, bool porNome, const QString &Texto);

} // namespace CreditosDebitosCRCQuadro

// The in-memory table a credit-risk dialog edits: one record per template field in
// its order, the amount of the field as exact decimal text in Valor.
class TCamposCRC {
public:
    virtual ~TCamposCRC() = default;

    TKVMemTable &Campos() { return m_campos; }
    const TKVMemTable &Campos() const { return m_campos; }
    int Linhas() const { return m_campos.RecordCount(); }
    QString Texto(int linha, const QString &campo) const;
    TKVCurrency Valor(int linha) const;
    // Only the column Valor takes input, in the input colour; a negative amount in red.
    bool PodeEditar(int linha, const QString &campo) const;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const;
    // Stores the typed amount of the line (rounded to the cent); a text that is no
    // amount raises EKVError and changes nothing.
    virtual void GravarValor(int linha, const QString &Texto) = 0;

protected:
    void vaiPara(int linha) const;
    // The amount into the line's record.
    void guardarValor(int linha, const TKVCurrency &valor);
    mutable TKVMemTable m_campos;
};

class TCreditosDebitosCRCEdicao : public TCamposCRC {
public:
    // Where the dialog puts the focus after a refused check.
    enum class TFoco { Nenhum, Registro, Nome, Grade };
    struct TResultado {
        QString Mensagem; // empty: every check passed
        TFoco Foco = TFoco::Nenhum;
    };

    // Id -1: a new counterpart of the current operator and quarter, every amount 0.
    // Otherwise the stored row; a row that no longer exists raises EKVError.
    void Carregar(int Id);
    bool Novo() const { return m_id < 0; }
    int Id() const { return m_id; }

    QString RegistroANS;
    QString Nome;
    // The records are Campo, Descricao, Valor; a typed amount stays in its record
    // until Salvar.
    void GravarValor(int linha, const QString &Texto) override;

    // The six checks in order; the first that fails gives its message and focus.
    TResultado Validar() const;
    // Inserts the new counterpart or updates the row (registration, name and amounts).
    // Database errors raise.
    void Salvar();

private:
    int m_id = -1;
};

class TFundosInvestimentosCRCQuadro : public TCamposCRC {
public:
    // Creates the quarter's parcel-2 row when it is missing, then fills the editing
    // table (Campo, Titulo, Descricao, Valor) from the template and the row.
    void Carregar();
    // The typed amount of the record's field goes to the quarter's row (any sign) and
    // to the record.
    void GravarValor(int linha, const QString &Texto) override;
};
