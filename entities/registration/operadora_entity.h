#pragma once
// Operator registration of one quarter: the table's own queries, the modality
// predicates that decide which sections and rules apply, the business rule and
// the facade.
#include "entities/registration/operadora_base_entity.h"
#include "framework/data/kv_data_query.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class TOperadoraDAL : public TOperadoraBaseDAL {
public:
    // The current operator and quarter are the application variables id_operadora
    // and id_trimestre, read at each call.

    // A new model with id_operadora, nome, cpf_cnpj, id_trimestre, digito_balancete
    // and origem_balancete of the row; empty when there is none.
    std::unique_ptr<TOperadoraModel> GetByRegistroANSTrimestre(const QString &registroAns, const QString &Trimestre);
    // Also updates the application variables when Trimestre is the current quarter.
    void SalvarOrigemEDigitoBalancete(const QString &OperadoraID,
                                      const QString &Trimestre,
                                      const QString &OrigemBalancete,
                                      const QString &DigitoBalancete);
    // Appends the current operator's quarters as YYYY/QQ, ascending; the list is not cleared.
    void ObterListaCompetencia(QStringList &stCompetencia);
    QString ObterModalidade(const QString &OperadoraID, const QString &Trimestre);
    QString ObterSegmentacao(const QString &OperadoraID, const QString &Trimestre);
    // Slashes are removed from the quarter first.
    bool ExisteOperadoraCompetencia(const QString &OperadoraID, const QString &Trimestre);
    // Reads no table: up to 200904, self-management with a segmentation other than NPATR.
    bool Controlar_SPC(const TOperadoraModel &Model) const;

    // Predicates on the given operator and quarter (codes trimmed, case ignored).
    bool EAutogestao(const QString &OperadoraID, const QString &Trimestre);
    bool EAutogestaoComMantenedor(const QString &OperadoraID, const QString &Trimestre);
    bool EAutogestaoSemMantenedor(const QString &OperadoraID, const QString &Trimestre);
    bool EAdministradoraBeneficio(const QString &OperadoraID, const QString &Trimestre);
    bool EAdministradora(const QString &OperadoraID, const QString &Trimestre);
    bool ECooperativa(const QString &OperadoraID, const QString &Trimestre);
    // What a stored modality code stands for, as the predicates here tell it (they read the
    // code and ask these).
    static bool ModalidadeAdministradora(const QString &Modalidade);
    static bool ModalidadeCooperativa(const QString &Modalidade);
    static bool ModalidadeExclusivamenteOdontologica(const QString &Modalidade);
    // Predicates on the current operator and quarter (stored codes upper-cased, not trimmed).
    bool ECooperativaMedicaOdontologica();
    bool EExclusivamenteOdontologica();
    bool ESeguradora();
    bool EAutoGestaoPorRH();
    bool PodeUsarTabelaDePara();

    void SetBalanceteValidado(bool BalanceteValidado, const QString &OperadoraID, const QString &TrimestreID);
    // 0 when the quarter has no row.
    int GetMunicipioID(const QString &OperadoraID, const QString &TrimestreID);
    // Quarters of the operator up to and including TrimestreID.
    int GetQtdTrimestreAnteriores(const QString &OperadoraID, const QString &TrimestreID);
    // Stored dates of the current quarter; an empty one is replaced by its default,
    // which is stored and returned.
    QDate GetDataRegistro();
    QDate GetDataRegistroCorrespCedida();
    void SalvarDataRegistro(const QDate &data);
    void SalvarDataRegistroCorrespCedida(const QDate &data);
    QString GetCNPJ();
    QString GetRazaoSocial();
    // Deletes the quarter's row; the rows of the tables that reference it go with it
    // through the schema's cascading keys. True also when there was none.
    bool Excluir(const QString &ID_Operadora, const QString &ID_Trimestre);
    // Inserts the row of a new quarter (YYYYQQ) from the new-quarter dialog's data:
    // the registration, company and trade names, CNPJ, modality, legal nature,
    // segmentation and SPC answer as given; e-mail, address, postal code and state
    // as NULL when empty; the registration date as NULL when it is the empty date.
    // The other columns keep the table's defaults.
    void InserirOperadora(const TOperadoraModel &Model, const QString &Trimestre);
    bool GetXMLFinanceiroBloqueado(const QString &ID_Operadora, const QString &ID_Trimestre);
    // The current quarter's row as the operator list shows it: id_operadora, nome,
    // nome_fantasia and cpf_cnpj.
    TKVQueryPtr ListaAtual();
    // Loads the operator's greatest quarter other than ID_Trimestre; false (model
    // untouched) when there is none.
    bool FindLast(TOperadoraModel &Model, const QString &ID_Operadora, const QString &ID_Trimestre);

private:
    struct Enquadramento {
        QString id_modalidade;
        QString id_segmentacao;
        bool found = false;
    };
    Enquadramento CarregarModalidadeSegmentacao(const QString &OperadoraID, const QString &Trimestre);
    Enquadramento CarregarAtual();
    QDate lerData(const QString &column);
    void salvarData(const QString &column, const QDate &data);
};

class TOperadoraBLL : public TOperadoraBaseBLL {
public:
    // Checks a row before it is created (isInserting) or saved. Adds its alerts to
    // the object's alert list without clearing it; true when the list holds none.
    // Lengths are left to the generated check of the base class.
    bool IsValid(TOperadoraModel &Model, bool isInserting) override;
};

using TOperadora = TKVEntityFacade<TOperadoraModel, TOperadoraDAL, TOperadoraBLL>;
