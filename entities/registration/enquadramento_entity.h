#pragma once
// Which segmentations each modality allows, and the check of one pair.
#include "entities/registration/enquadramento_base_entity.h"

#include <QStringList>

class TEnquadramentoBLL : public TEnquadramentoBaseBLL {
public:
    // Builds the list of allowed pairs with Comptencia empty (the 32 current pairs).
    TEnquadramentoBLL();
    // Builds the list for a quarter: before 201001 self-management also allows
    // NPATR, PATRM and PATRS.
    explicit TEnquadramentoBLL(const QString &competencia);

    // Kept as given; changing it later does not rebuild the list.
    QString Comptencia;

    // True when the segmentation is allowed for the modality (exact comparison);
    // otherwise adds one alert naming both and listing the allowed segmentations.
    // The alert list is not cleared first.
    bool IsValid(const TEnquadramentoModel &EnquadramentoBaseModel) override;

    // Clears the list and fills it with the segmentations of the modality (exact
    // comparison, case included), in list order.
    void GetListaSegmentacao(QStringList &slListaSegmentacao, const QString &ModalidadeID) const;

    // "MODALIDADE;SEGMENTACAO" entries in the order they are checked.
    const QStringList &ListaEnquadramento() const { return m_listaEnquadramento; }

private:
    void CarregarLista();
    QStringList m_listaEnquadramento;
};
