/*
 * Keeps the allowed pairs of modality and segmentation as texts joined by a semicolon. Both
 * constructors fill the list through CarregarLista, and the other methods only read it. IsValid
 * asks GetListaSegmentacao, so the check and the choices offered cannot disagree.
 */
#include "entities/registration/enquadramento_entity.h"

#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

TEnquadramentoBLL::TEnquadramentoBLL() { CarregarLista(); }

// Comptencia is set in the initialiser because CarregarLista reads it.
TEnquadramentoBLL::TEnquadramentoBLL(const QString &competencia) : Comptencia(competencia) { CarregarLista(); }

// Quarters are compared as text, which follows time because the year comes first: "200904" sorts
// below "201001" and gets the three extra pairs. An empty quarter would sort lower still, so it is
// tested apart.
void TEnquadramentoBLL::CarregarLista()
{
    m_listaEnquadramento = {
        u"ADMIN;ADMPL"_s, u"ADMIN;ADMSV"_s, u"ADMIN;ADMBF"_s, u"AUTOG;AUTMN"_s, u"AUTOG;AUTRH"_s, u"AUTOG;AUTSM"_s};
    // Self-management without sponsor classes existed only up to the last quarter of 2009.
    if (!KVString::Empty(Comptencia) && Comptencia < u"201001"_s)
        m_listaEnquadramento << u"AUTOG;NPATR"_s << u"AUTOG;PATRM"_s << u"AUTOG;PATRS"_s;
    m_listaEnquadramento << u"COOPM;ST"_s << u"COOPM;SSS"_s << u"COOPM;SSP"_s << u"COOPM;SPS"_s << u"COOPM;SPP"_s
                         << u"COOPM;SPSUS"_s << u"COOPO;SOT"_s << u"COOPO;SOM"_s << u"COOPO;SOP"_s << u"FILAN;ST"_s
                         << u"FILAN;SSS"_s << u"FILAN;SSP"_s << u"FILAN;SPS"_s << u"FILAN;SPP"_s << u"FILAN;SPSUS"_s
                         << u"MEGRP;ST"_s << u"MEGRP;SSS"_s << u"MEGRP;SSP"_s << u"MEGRP;SPS"_s << u"MEGRP;SPP"_s
                         << u"MEGRP;SPSUS"_s << u"ODGRP;SOT"_s << u"ODGRP;SOM"_s << u"ODGRP;SOP"_s << u"SEGUR;SEM"_s
                         << u"SGSAU;SEM"_s;
}

void TEnquadramentoBLL::GetListaSegmentacao(QStringList &slListaSegmentacao, const QString &ModalidadeID) const
{
    slListaSegmentacao.clear();
    for (const QString &par : m_listaEnquadramento) {
        // Parts are counted from 1: "ADMIN;ADMPL" gives ADMIN, then ADMPL.
        if (KVString::XParamStr(1, par) == ModalidadeID)
            slListaSegmentacao.append(KVString::XParamStr(2, par));
    }
}

bool TEnquadramentoBLL::IsValid(const TEnquadramentoModel &EnquadramentoBaseModel)
{
    QStringList permitidas;
    GetListaSegmentacao(permitidas, EnquadramentoBaseModel.ModalidadeID);
    // An unknown modality leaves this list empty, so it is refused and the message ends with no
    // segmentations.
    if (permitidas.contains(EnquadramentoBaseModel.SegmentacaoID))
        return true;
    m_alertList.AddError(u"A Segmentação("_s + EnquadramentoBaseModel.SegmentacaoID +
                         u") informada não é valida para esta Modalidade("_s + EnquadramentoBaseModel.ModalidadeID +
                         u")."_s + u"\r\n"_s + u"As segmentações válidas são: "_s + permitidas.join(u", "_s));
    return false;
}
