#pragma once
// "Operadora e Trimestre": the operator's row of the current quarter with its phones
// and its municipalities of activity. Nothing reaches the database before OK, which
// stores all of it together.
#include "entities/registration/operadora_entity.h"
#include "entities/ui/address/campos_endereco.h"
#include "framework/data/kv_data_mem_table.h"
#include "registration/operator/regiao_atuacao.h"
#include "registration/ui/phones/telefones_grade.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFrmOperadora : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    explicit TFrmOperadora(QWidget *parent = nullptr);

    // The edit box of a column of Operadora (nullptr for one the dialog does not show).
    QLineEdit *Campo(const QString &coluna) const { return m_campos.value(coluna.toLower()); }
    QLabel *Descricao(const QString &coluna) const { return m_descricoes.value(coluna.toLower()); }
    // The information picture beside legal nature, modality, segmentation and the SPC
    // option (usar_de_para), with its hint.
    QLabel *Informacao(const QString &coluna) const { return m_informacoes.value(coluna.toLower()); }

    TKVMemTable &Telefones() { return m_grdTelefones->Tabela(); }
    std::vector<TMunicipioAtuacao> &Municipios() { return m_municipios; }
    bool m_alterouMunicipio = false;
    int Regiao() const { return m_idRegiao; }

    void NovoTelefone() { m_grdTelefones->Novo(); }
    void EditarTelefone() { m_grdTelefones->Editar(); }
    void ExcluirTelefone() { m_grdTelefones->Excluir(); }
    // The region dialog over the in-memory lists; OK keeps its region code.
    void EditarRegiao();
    // Fills the fields from the operator's latest other quarter, else from the server.
    void BuscarOperadora();
    // The address of the postal code of the head office (or of the correspondence).
    void BuscarCEP(bool correspondencia);
    // The editors of the head office's address, or of the correspondence address.
    TCamposEndereco Endereco(bool correspondencia) const;
    void IgualEnderecoMatriz();
    void AtualizarDescricoes();

    // Runs a modal child window; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

protected:
    void FirstShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    QLineEdit *novoCampo(const QString &coluna, int tamanho);
    void paraModelo(TOperadoraModel &m) const;
    void doModelo(const TOperadoraModel &m);
    void pesquisar(const QString &coluna);
    void modalidadeMudou();
    TOperadoraModel m_modelo;
    QMap<QString, QLineEdit *> m_campos;
    QMap<QString, QLabel *> m_descricoes;
    QMap<QString, QLabel *> m_informacoes;
    std::vector<TMunicipioAtuacao> m_municipios;
    std::vector<TUFAtuacao> m_ufs;
    QString m_modalidadeIDAnterior;
    int m_idRegiao = 0;

    QComboBox *m_cbUsarDePara = nullptr;
    QWidget *m_pnSPC = nullptr;
    QPushButton *m_btnOperadoraNuvem = nullptr;
    QPushButton *m_btnEditRegiao = nullptr;
    QPushButton *m_btnIgualMatriz = nullptr;
    TTelefonesGrade *m_grdTelefones = nullptr;
};
